#pragma once
// The tips of the day, each beginning with its category in capitals.
#include <string>
#include <vector>

namespace zezivov {

const std::vector<std::string>& TipsOfTheDay();

}  // namespace zezivov
