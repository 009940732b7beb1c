#pragma once
/// ContentReport: the problems content checks find, each naming the file and the place.

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace wm {

class ContentReport {
public:
    /// Records one problem, e.g. problem("assets/levels/Level_1.prefab.json", "Road/Gate: no slot").
    void problem(std::string file, std::string what) { problems_.push_back(file + ": " + what); }
    template <class... Args> void problemf(std::string file, fmt::format_string<Args...> f, Args&&... args) {
        problem(std::move(file), fmt::format(f, std::forward<Args>(args)...));
    }
    bool ok() const { return problems_.empty(); }
    /// Takes over the other report's problems, skipping lines already recorded (a nested
    /// prefab's problem shows up once for every prefab that uses it).
    void mergeUnique(const ContentReport& other) {
        for (const std::string& line : other.problems_) {
            if (std::find(problems_.begin(), problems_.end(), line) == problems_.end())
                problems_.push_back(line);
        }
    }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

} // namespace wm
