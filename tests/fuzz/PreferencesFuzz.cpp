// Loads arbitrary bytes as the preferences file; what is loaded must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/MemoryStorage.h"
#include "engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MemoryStorage storage;
    storage.Write("prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Preferences first(storage);
    const std::string text = first.GetString("levels-text", "none");
    const int number = first.GetInt("levels", -1);
    const float fraction = first.GetFloat("volume", -1);
    first.SetInt("stars", 3);
    if (!first.Save()) __builtin_trap();  // memory storage never fails unless told to

    engine::Preferences second(storage);
    if (second.GetString("levels-text", "none") != text || second.GetInt("levels", -1) != number ||
        second.GetInt("stars", 0) != 3) {
        __builtin_trap();
    }
    const float again = second.GetFloat("volume", -1);
    if (again != fraction && !(again != again && fraction != fraction)) __builtin_trap();
    return 0;
}
