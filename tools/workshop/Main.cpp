/*
 * Reads the whole level file into one string, then takes one of two paths. With --show it parses
 * the text itself and draws the named boards, running no check; without it the text goes to
 * CheckLevelText and the returned report is printed. Exit status 2 is kept apart from broken
 * rules: it means the file could not be opened or an exception was thrown.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/workshop/Workshop.h"

// Checks the level file against the rules its levels keep and prints what is broken, then what the
// designer wants to watch as the file grows. Exits with 1 when any rule is broken.
int main(int argc, char** argv) try {
    CLI::App app{"Checks the level file"};
    std::string path = "levels/level-definitions.tsv";
    workshop::Options options;
    bool quiet = false;
    std::vector<int> shown;
    app.add_option("file", path, "the level file");
    app.add_flag("--whole", options.requireEveryLevel, "every level from 0 to 640 must have its row");
    app.add_flag("--quiet", quiet, "print only what is broken");
    app.add_option("--show", shown, "draw these levels' boards, with their limits and goals");
    // On a bad argument or --help the macro returns from main itself, before the file is opened.
    CLI11_PARSE(app, argc, argv);

    // Binary mode leaves line endings as they stand in the file, so the parser gets the same bytes
    // whatever the platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << fmt::format("cannot read {}\n", path);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!shown.empty()) {
        levels::LevelFile file;
        file.Parse(text.str());
        for (int number : shown) {
            std::string error;
            const levels::LevelRecord* r = file.Find(number, error);
            if (!r) {
                std::cout << error << "\n";
                continue;
            }
            const levels::LevelDefinition& d = r->fields;
            // The optional parts bring their own commas: no move limit, 60 seconds and 5 colours
            // give "60 s, 5 colours".
            std::cout << fmt::format("level {}: {} x {}, {} points, {}{}{} colours{}{}\n", number, d.columnCount,
                                     d.rowCount, d.targetScore,
                                     d.maxMoves > 0 ? fmt::format("{} moves, ", d.maxMoves) : "",
                                     d.seconds > 0 ? fmt::format("{} s, ", d.seconds) : "", d.fruitCount,
                                     d.vegetablesCount > 0 ? fmt::format(", {} vegetables", d.vegetablesCount) : "",
                                     d.puzzleIndexNumber >= 0 ? fmt::format(", puzzle {}", d.puzzleIndexNumber) : "");
            std::cout << workshop::Preview(workshop::Board::Of(*r));
        }
        return 0;
    }
    const workshop::Report report = workshop::CheckLevelText(text.str(), options);

    // Level -1 marks a finding about the file or a chapter, so it gets no level prefix; level 0 is
    // a real level and keeps its own.
    for (const workshop::Finding& f : report.broken) {
        std::cout << (f.level >= 0 ? fmt::format("level {}: ", f.level) : std::string()) << f.rule << ": " << f.detail
                  << "\n";
    }
    if (!quiet) {
        for (const std::string& note : report.notes) std::cout << "  " << note << "\n";
    }
    std::cout << fmt::format("{} of 641 levels designed; {} broken rules\n", report.designedLevels,
                             report.broken.size());
    return report.broken.empty() ? 0 : 1;
} catch (const std::exception& e) {
    std::cerr << "workshop: " << e.what() << "\n";
    return 2;
}
