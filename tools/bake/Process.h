#pragma once

#include <string>
#include <vector>

namespace bake {

/// Runs a program found on PATH with these arguments, no shell in between. Its standard output goes to
/// `output` when given, else through. False, with the command line and its exit status in `error`, on failure.
bool Run(const std::vector<std::string>& argv, std::string& error, std::string* output = nullptr);

}  // namespace bake
