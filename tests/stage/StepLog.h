#pragma once
/// StepLog: appends every step the stage controller reports to a list while it lives, so a test
/// asserts the order of the typed steps; gtest prints a step by its readable name.

#include "stage/GameMgr.h"
#include "stage/StageStep.h"

#include <ostream>
#include <vector>

namespace wendmoor {

inline void PrintTo(StageStep step, std::ostream* os) {
    *os << StageStepName(step);
}

namespace test {

class StepLog {
public:
    explicit StepLog(std::vector<StageStep>& into)
        : token_(
              GameMgr::stepReported.add([&into](const StageEvent& event) { into.push_back(event.step); })) {}
    ~StepLog() { GameMgr::stepReported.remove(token_); }
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;

private:
    wm::EventToken token_;
};

} // namespace test
} // namespace wendmoor
