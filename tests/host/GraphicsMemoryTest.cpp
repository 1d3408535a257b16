/*
 * Checks how one figure in megabytes is chosen from up to three numbers a graphics driver may
 * report, any of which can be absent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "host/GraphicsMemory.h"

namespace host {
namespace {

TEST(GraphicsMemory, TheDevicesOwnMemoryComesFirstAndEachExtensionIsReadInItsUnit) {
    struct Case {
        const char* driver;
        DriverMemoryReport report;
        int megabytes;
    };
    constexpr std::nullopt_t none = std::nullopt;
    // The first and third numbers are kilobytes, the second megabytes: 1536 * 1024 in third place
    // gives 1536. A figure past INT_MAX is held there.
    const Case cases[] = {
        {"tells nothing", {none, none, none}, 0},
        {"dedicated memory in kilobytes", {8 * 1024 * 1024, none, none}, 8192},
        {"video memory in megabytes", {none, 3072, none}, 3072},
        {"only what is free for textures", {none, none, 1536 * 1024}, 1536},
        {"all three", {4096 * 1024, 2048, 1024}, 4096},
        {"video memory before free memory", {none, 2048, 1024 * 1024}, 2048},
        {"more than an int holds", {none, 1LL << 40, none}, INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(GraphicsMemoryMegabytes(c.report), c.megabytes) << c.driver;
}

}  // namespace
}  // namespace host
