// The take-off plan of the traffic file and its requests: runway groups chosen by their
// shares, one plane per runway of the group chosen by its share, placed by the running game.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/AppData.h"
#include "engine/core/Random.h"
#include "session/GameController.h"
#include "util/DataFile.h"
#include "util/FaultReport.h"
#include "util/StringUtils.h"

// Turns the "take-off" dictionary into three lists that updateTakeOff() later draws from: runway
// groups, planes and intervals. Weights become cumulative shares, so a draw between 0 and 1 picks
// the first entry whose share reaches it. The lists are cleared first, so a second read doesn't
// add to an earlier plan, and a file without the dictionary leaves departures off.
void GameController::readTakeOffData(const engine::ValueMap& traffic, FaultReport& report) {
    takeOffEnabled = false;
    takeOffPlanes.clear();
    takeOffRunways.clear();
    takeOffIntervals.clear();
    const engine::Value* plan = engine::findValue(traffic, "take-off");
    if (!plan) return;
    if (plan->getType() != engine::Value::Type::Map) {
        report.addf("type take-off", "\"take-off\" is %s, not a dictionary; no departures",
                    DataFile::typeName(*plan));
        return;
    }
    const engine::ValueMap& takeOff = plan->asValueMap();
    // Only reports a wrong type; reading goes on below, and the check at the end decides whether
    // departures are enabled.
    for (const char* key : {"runways-frecuency", "planes"}) {
        const engine::Value* value = engine::findValue(takeOff, key);
        if (value && value->getType() != engine::Value::Type::Vector)
            report.addf(std::string("type ") + key,
                        "take-off \"%s\" is %s, not an array; no departures", key,
                        DataFile::typeName(*value));
    }

    if (const engine::Value* value = engine::findValue(takeOff, "runways-frecuency")) {
        float total = 0.0f;
        for (const engine::Value& entry : value->asValueVector()) {
            const engine::ValueMap& group = entry.asValueMap();
            const engine::Value* probability = engine::findValue(group, "probability");
            const engine::Value* ids = engine::findValue(group, "runways");
            if (!probability || !ids) {
                report.add(
                    "runway group keys",
                    "a \"runways-frecuency\" entry lacks \"probability\" or \"runways\"; skipped");
                continue;
            }
            checkNumber(group, "probability", report, "a \"runways-frecuency\" entry");
            checkPieces(ids->asString(), "take-off \"runways\"", true, "a runway id", report);
            // A share is a weight of 0 or more: a negative or endless one has no share to give.
            const float weight = probability->asFloat();
            // The condition is negated so that NaN, which fails every comparison, is refused too.
            // An infinite weight would make the total infinite and spoil the division of all the
            // shares.
            if (!(weight >= 0.0f && std::isfinite(weight))) {
                report.addf("runway group weight",
                            "the \"runways-frecuency\" entry for runways \"%s\" has the weight "
                            "%g, not a number of 0 or more; skipped",
                            ids->asString().c_str(), static_cast<double>(weight));
                continue;
            }
            total += weight;
            // Stores the running total, not the group's own weight. Weights 1 and 3 are stored as
            // 1 and 4, and the division below turns them into 0.25 and 1.
            takeOffRunways.push_back({total, spliti(ids->asString(), ',')});
        }
        // Must come before the division: 0 / 0 gives NaN, and no draw compares as less than or
        // equal to that.
        if (!takeOffRunways.empty() && !(total > 0.0f)) {
            // Nothing to share out: no group could ever be drawn.
            report.add("runway group total",
                       "the weights of \"runways-frecuency\" add up to 0; no departures");
            takeOffRunways.clear();
        }
        // Possible only once every group is read, as the total is then final.
        for (TakeOffRunways& group : takeOffRunways) group.probability /= total;
    }

    const int difficulty = getDifficultyLevel();
    const char* key = difficulty == 0 ? "timeEasy" : difficulty == 1 ? "timeMed" : "time";
    const engine::Value* times = engine::findValue(takeOff, key);
    // A level without its own list for easy or medium falls back to the general "time" list.
    if (!times) times = engine::findValue(takeOff, "time");
    if (times) {
        checkPieces(times->asString(), std::string("take-off \"") + key + "\"", false,
                    "a number of seconds", report);
        takeOffIntervals = splitf(times->asString(), ',');
    } else {
        takeOffIntervals = {DEFAULT_TAKE_OFF_INTERVAL};
    }

    if (const engine::Value* value = engine::findValue(takeOff, "planes")) {
        // Running total of the weights of each departure runway. The weights are meant to be
        // whole numbers; fractions are shared out as they are (said once), never truncated to
        // a total of 0 that would give endless shares.
        std::array<float, MAX_TAKE_OFF_RUNWAY_ID + 1> totals{};
        for (const engine::Value& entry : value->asValueVector()) {
            const engine::ValueMap& dictionary = entry.asValueMap();
            const engine::Value* planeId = engine::findValue(dictionary, "planeId");
            const engine::Value* runwayId = engine::findValue(dictionary, "runwayId");
            const engine::Value* destination = engine::findValue(dictionary, "destinationRunwayId");
            const engine::Value* probability = engine::findValue(dictionary, "probability");
            if (!planeId || !runwayId || !destination || !probability) {
                report.add(
                    "take-off plane keys",
                    "a take-off plane lacks \"planeId\", \"runwayId\", \"destinationRunwayId\" or "
                    "\"probability\"; skipped");
                continue;
            }
            for (const char* key :
                 {"runwayId", "destinationRunwayId", "probability", "maxTaxiTime"})
                checkNumber(dictionary, key, report, "a take-off plane");
            TakeOffPlane plane;
            plane.planeId = planeId->asString();
            plane.runwayId = runwayId->asInt();
            plane.destinationRunwayId = destination->asInt();
            // Guards the index into totals, here and in the final division.
            if (plane.runwayId < 0 || plane.runwayId > MAX_TAKE_OFF_RUNWAY_ID) {
                report.addf("take-off runway range",
                            "take-off plane \"%s\" departs from runway %d, outside 0-%d; skipped",
                            plane.planeId.c_str(), plane.runwayId, MAX_TAKE_OFF_RUNWAY_ID);
                continue;
            }
            const AppData* store = AppData::getInstance();
            // Without a loaded catalogue nothing can be checked. An unknown model is only
            // reported: the plane stays in the list and its weight still counts in its runway's
            // shares.
            if (store->hasPlaneModels() && !store->hasPlaneModel(plane.planeId)) {
                report.addf("departure model",
                            "take-off plane \"%s\" is no model of %s; it never departs",
                            plane.planeId.c_str(), AppData::CATALOGUE_FILE);
            }
            if (const engine::Value* lock = engine::findValue(dictionary, "lockRunway")) {
                plane.lockRunway = lock->asBool();
            }
            if (const engine::Value* taxi = engine::findValue(dictionary, "maxTaxiTime")) {
                plane.maxTaxiTime = taxi->asFloat();
            }
            // A weight that is negative, not a number or so large that the runway's total
            // leaves the range cannot be counted.
            float& total = totals[static_cast<std::size_t>(plane.runwayId)];
            const float weight = probability->asFloat();
            // The limit is what the runway has left: after 999990, a weight of 20 is refused,
            // while a later one of 10 still fits. NaN fails both comparisons and is skipped as
            // well.
            if (!(weight >= 0.0f && weight <= static_cast<float>(MAX_TAKE_OFF_WEIGHT) - total)) {
                report.addf("take-off weight",
                            "take-off plane \"%s\" has the weight %g, outside 0-%d in all; skipped",
                            plane.planeId.c_str(), static_cast<double>(weight),
                            MAX_TAKE_OFF_WEIGHT);
                continue;
            }
            if (weight != std::trunc(weight)) {
                report.addf("take-off weight fraction",
                            "take-off plane \"%s\" of runway %d has the weight %g, not a whole "
                            "number; the runway's planes share its departures by their weights",
                            plane.planeId.c_str(), plane.runwayId, static_cast<double>(weight));
            }
            // Planes of different runways may be mixed in the file, as each runway adds up
            // separately. Weights 1, 1 and 2 on one runway are stored as 1, 2 and 4, later 0.25,
            // 0.5 and 1.
            plane.probability = weight + total;
            total = plane.probability;
            takeOffPlanes.push_back(plane);
        }
        // The planes of a runway whose weights add up to 0 would never depart: they go, said
        // once per runway; the others hold cumulative shares ending at 1.
        for (int id = 0; id <= MAX_TAKE_OFF_RUNWAY_ID; ++id) {
            // Tells a runway whose planes all weigh 0 from one that has no planes in the plan,
            // which also has a total of 0 but needs no message.
            const bool planned =
                std::any_of(takeOffPlanes.begin(), takeOffPlanes.end(),
                            [id](const TakeOffPlane& p) { return p.runwayId == id; });
            if (!planned || totals[static_cast<std::size_t>(id)] > 0.0f) continue;
            report.addf(
                "take-off weight total",
                "the take-off planes of runway %d have weights adding up to 0; none departs "
                "from it",
                id);
            // Also keeps the division below from computing 0 / 0 for these planes.
            std::erase_if(takeOffPlanes, [id](const TakeOffPlane& p) { return p.runwayId == id; });
        }
        for (TakeOffPlane& plane : takeOffPlanes)
            plane.probability /= totals[static_cast<std::size_t>(plane.runwayId)];
    }

    // A departure needs a group, a plane and an interval, so one empty list switches the plan off.
    takeOffEnabled = !takeOffPlanes.empty() && !takeOffIntervals.empty() && !takeOffRunways.empty();
    if (takeOffEnabled) updateTakeOffIntervalTime();
}

void GameController::updateTakeOff(float dt) {
    // A negative timer means that no countdown is running, as with the initial -1.
    if (takeOffTimer < 0.0f) return;
    takeOffTimer -= dt;
    if (takeOffTimer < 0.0f) {
        // The result is ignored: when nothing could be placed, the next attempt waits for a full
        // new interval. The new interval replaces the timer, so any overshoot of this frame is
        // dropped.
        requestTakeOffRunway();
        updateTakeOffIntervalTime();
    }
}

bool GameController::requestTakeOffRunway() {
    const float r = engine::random(0.0f, 1.0f);
    for (const TakeOffRunways& group : takeOffRunways) {
        // Relies on the shares rising in list order: with 0.25 and 1, a draw of 0.2 takes the
        // first group and 0.6 the second.
        if (r <= group.probability) return requestTakeOffPlanesForRunwayGroup(group);
    }
    return false;
}

bool GameController::requestTakeOffPlanesForRunwayGroup(const TakeOffRunways& group) {
    bool placed = false;
    // The request stands left of the || so that it is made for every runway, even after one has
    // placed a plane.
    for (int runwayId : group.runways) placed = requestTakeOffPlanesForRunwayId(runwayId) || placed;
    return placed;
}

bool GameController::requestTakeOffPlanesForRunwayId(int runwayId) {
    // Each runway gets its own draw, independent of the one that chose the group.
    const float r = engine::random(0.0f, 1.0f);
    for (TakeOffPlane& plane : takeOffPlanes) {
        if (plane.runwayId == runwayId && plane.probability >= r) {
            // Only the first matching plane is offered. If the host turns it down, no other plane
            // of the runway is tried in this request.
            return host && host->requestTakeOffPlane(plane);
        }
    }
    // Reached when the group names a runway for which the plan holds no planes.
    return false;
}

void GameController::updateTakeOffIntervalTime() {
    // Leaves the timer as it is; after an expired countdown it stays negative, which stops
    // updateTakeOff().
    if (takeOffIntervals.empty()) return;
    const int last = static_cast<int>(takeOffIntervals.size()) - 1;
    takeOffTimer = takeOffIntervals[static_cast<std::size_t>(engine::random(0, last))];
}
