// Figures: one bar of a part written as sixteenth steps, one character a step.
#pragma once

#include <string_view>
#include <vector>

namespace songmaker {

// The grid: four-bar blocks of four-beat bars of sixteenths.
constexpr int kBarsPerBlock = 4;
constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBar = 16;

// A figure in sixteenths, one character a step: a note letter (or 'x') starts a note, '-' holds it,
// '.' rests. For drums a digit 1 to 9 is a hit of that strength.
struct Step {
    int step;
    int length;
    char symbol;
};

inline std::vector<Step> ParseFigure(std::string_view figure) {
    std::vector<Step> steps;
    for (int i = 0; i < static_cast<int>(figure.size()); ++i) {
        const char c = figure[static_cast<std::size_t>(i)];
        if (c == '-' && !steps.empty()) {
            ++steps.back().length;
        } else if (c != '.' && c != '-') {
            steps.push_back({i, 1, c});
        }
    }
    return steps;
}

}  // namespace songmaker
