/*
 * Checks the --platform option by parsing argument lists through a fresh CLI::App and by reading
 * its help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlatformOption.h"

namespace {

/// The platform that `--platform` with `args` gives, or what the parser refused.
struct Parsed {
    // Starts as Other, so that Android from an empty argument list has to come from the option's
    // own default.
    engine::PlatformKind platform = engine::PlatformKind::Other;
    bool refused = false;
};

Parsed Parse(std::vector<std::string> args) {
    CLI::App cli;
    Parsed parsed;
    app::AddPlatformOption(cli, parsed.platform);
    // CLI11 takes the first entry as the program's name. It goes in before the pointers are
    // gathered, since a later insert could move the strings they point into.
    args.insert(args.begin(), "tumblegrove");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& arg : args) argv.push_back(arg.data());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError&) {
        parsed.refused = true;
    }
    return parsed;
}

TEST(PlatformOption, TakesEachNameInAnyCaseAndAndroidWhenNoneIsGiven) {
    EXPECT_EQ(Parse({}).platform, engine::PlatformKind::Android);
    EXPECT_EQ(Parse({"--platform", "windows"}).platform, engine::PlatformKind::Windows);
    EXPECT_EQ(Parse({"--platform", "IPhone"}).platform, engine::PlatformKind::IPhone);
    EXPECT_EQ(Parse({"--platform", "editor"}).platform, engine::PlatformKind::Editor);
    // An unlisted name is a parse error, not a fall back to the default.
    EXPECT_TRUE(Parse({"--platform", "nokia"}).refused);
}

TEST(PlatformOption, TheHelpListsTheFiveNamesAndTheDefault) {
    CLI::App cli;
    engine::PlatformKind platform{};
    app::AddPlatformOption(cli, platform);
    const std::string help = cli.help();
    EXPECT_NE(help.find("--platform TEXT:{android,iphone,windows,editor,other}=android"), std::string::npos) << help;
}

}  // namespace
