// The traffic controller's records (entry points, schedule lines, substitutions, take-off
// plans, friendly lines) and what it and the incoming warnings need of the running game (Host).
// GameController derives from this struct, so `GameController::IncomingData`,
// `GameController::Host` and the others name these very types; aircraft and incoming warnings
// use them from here without depending on the controller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/Geometrics.h"
#include "world/GameObject.h"

struct TrafficRecords {
    // One possible entry point of an arrival.
    struct IncomingData {
        int edge = 1;                  // screen edge: 0 top, 1 bottom, 2 left, 3 right
        std::int64_t planeIndex = 0;   // index into `planes` and `runways`
        std::string planeId;           // planes[planeIndex]
        float position = 0.0f;         // fraction along the edge: 0 left / bottom, 1 right / top
        float inversePosition = 1.0f;  // 1 - position: the fraction of the opposite edge aimed at
        double lastUsed = 0.0;         // controller time of the last use, seconds
    };

    // One line of the arrival schedule.
    struct IncomingTime {
        float interval = 0.0f;           // seconds between two arrivals of the line
        float lineDelay = 0.0f;          // seconds from the line's last arrival to the next line
        float exceptionInterval = 0.0f;  // minimum seconds between two substitutions
        int count = 0;                   // arrivals in one run of the line
        int repeats = -1;                // runs allowed per game; -1 for no limit
        int remaining = -1;              // runs left in this game
    };

    // A model substitution: an arrival of model `from` becomes model `to` once more than
    // `minPlanes` arrivals have been scheduled (always when `minPlanes` is 0).
    struct PlaneException {
        int from = 0;
        std::int64_t to = 0;
        int minPlanes = 0;
    };

    // A model that does not arrive again until `timeOut` seconds after its last arrival.
    struct IncomingTimeOutException {
        float timeOut = 0.0f;   // seconds
        float lastTime = 0.0f;  // controller time of the last arrival, seconds
    };

    // What an arrival carries besides its model and runway.
    struct IncomingExtras {
        bool lowOnFuel = false;
        int fuelTime = 0;  // whole seconds; 0 from the controller, set by the incoming warning
    };

    // A friendly model and the runway it lands on.
    struct FriendlyIncomingPlane {
        std::string planeId;
        int runwayId = -1;
    };

    // A predefined friendly flight line of four points (design points).
    struct AutoPlaneIncomingPoints {
        int edge = 1;
        int value = 0;
        Geometrics::Point p1, p2, p3, p4;
        int runwayId = -1;  // -1 for none
    };

    // An entry point reported as unusable for an object (the game ignores these).
    struct InvalidIncomingPosition {
        int edge = 1;
        float position = 0.0f;
        std::int64_t objectId = 0;
    };

    // A group of runways that take departures together.
    struct TakeOffRunways {
        float probability = 0.0f;  // cumulative share of the group, 0 to 1 after reading
        std::vector<int> runways;  // runway ids
    };

    // One kind of departing aircraft.
    struct TakeOffPlane {
        std::string planeId;           // aircraft model id
        int runwayId = -1;             // departure runway id, 0 to 5
        int destinationRunwayId = -1;  // runway it must land on afterwards
        bool lockRunway = true;        // the departure runway closes while the aircraft waits
        float probability = 0.0f;      // cumulative share among its runway's planes, ending at 1
        float maxTaxiTime = 10.0f;     // seconds it waits before it starts by itself
    };

    // What the controller and the incoming warnings need of the running game. The in-play
    // layer derives from it and hands itself to its controller and its warnings when it
    // creates them; tests use a recording double.
    class Host {
    public:
        Host(const Host&) = delete;
        Host& operator=(const Host&) = delete;
        virtual ~Host() = default;

        // Announces an arrival at entry point `data` that must land on `runwayId`.
        virtual void addIncomingPlane(const IncomingData& data, int runwayId,
                                      const IncomingExtras& extras) = 0;
        // Creates an aircraft that enters now (called by an incoming warning on time-up).
        virtual void addPlane(const GameObject::IncomingObjectData& data,
                              const IncomingExtras& extras) = 0;
        // Places a departure of `plane` on a free open runway; false when none is free.
        virtual bool requestTakeOffPlane(TakeOffPlane& plane) = 0;
        // Announces a friendly aircraft of `plane`'s model that flies along `line`; false
        // when none can be announced (the controller then counts no friendly in play).
        virtual bool addFriendlyIncomingPlane(const FriendlyIncomingPlane& plane,
                                              const AutoPlaneIncomingPoints& line) = 0;

    protected:
        Host() = default;
    };
};
