// Figures written in the data files the English way ("13,400 km", "1,250.5 m") shown in the
// writing of the player's language ("13.400 km" in German, "13 400 km" in French): the
// leading number is read with "," between thousands and "." before the decimals, then
// written again with the language's two separators; whatever follows it (the unit) stays.
#pragma once

#include <string>

struct NumberFormat {
    /// Between groups of three digits (",", ".", a no-break space, ...).
    std::string thousands = ",";
    /// Before the decimals.
    std::string decimal = ".";

    /// The separators of the current language (section "number-format", keys "," and ".").
    static NumberFormat current();

    /// `written` with its leading number in this format. A text that does not start with a
    /// digit, or whose groups are not of three digits, is returned as written.
    std::string figure(const std::string& written) const;
};
