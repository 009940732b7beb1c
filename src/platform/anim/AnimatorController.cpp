/*
 * Builds animation state machines, in code through the add calls or from a JSON document, and
 * links their parts by index. States, parameters and transitions first refer to each other by
 * name, so they can be added in any order. A successful resolve then checks the names and ranges,
 * loads clips given by key and stores the indexes. Adding a part later marks the controller
 * unresolved again. The JSON readers use the same add calls and end in resolve, so both routes
 * pass the same checks. A failing step returns false with a message, to which its callers add the
 * place.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimJson.h"
#include "platform/assets/AssetDatabase.h"

#include <cmath>
#include <fmt/format.h>

namespace wm {
namespace {

using nlohmann::json;

// Tells whether a condition's test suits the kind of its parameter. A trigger takes IsTrue alone,
// so waiting for an unset trigger is refused, and numbers take just the four comparisons. A type
// outside the enum fits nothing.
bool modeFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return mode == ConditionMode::IsTrue;
    case AnimatorParameterType::Bool:
        return mode == ConditionMode::IsTrue || mode == ConditionMode::IsFalse;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
        return mode != ConditionMode::IsTrue && mode != ConditionMode::IsFalse;
    }
    return false;
}

// Builds the prefix that locates a transition in an error message. An empty from marks an
// any-state transition here as elsewhere.
std::string place(const AnimatorTransition& t) {
    return t.from.empty() ? fmt::format("any-state transition to \"{}\"", t.to)
                          : fmt::format("state \"{}\": transition to \"{}\"", t.from, t.to);
}

// The finite test is what refuses infinity, which would pass the comparison with 0; NaN fails as
// well.
bool isFiniteNonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

} // namespace

// Clears resolved_ because indexes worked out earlier need not fit the changed lists. Names are
// not checked here; duplicates and empty names come to light in resolve.
AnimatorParameter& AnimatorController::addParameter(std::string name, AnimatorParameterType type) {
    resolved_ = false;
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorState& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    resolved_ = false;
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    return s;
}

AnimatorState& AnimatorController::addState(std::string name, std::string clipKey, float speed) {
    // The typed empty pointer selects the overload that takes a clip. The key is just stored, and
    // the clip is loaded in resolve.
    AnimatorState& s = addState(std::move(name), std::shared_ptr<const AnimationClip>(), speed);
    s.clipKey = std::move(clipKey);
    return s;
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to) {
    resolved_ = false;
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

// Stores an empty from, by which resolve sorts the transition into the any-state list.
AnimatorTransition& AnimatorController::addAnyStateTransition(std::string to) {
    return addTransition({}, std::move(to));
}

// Returns the first match, or -1. resolveStates relies on getting the first one to detect
// duplicates.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Can be run again after changes: it rebuilds the index lists from the names. On failure the
// controller stays unresolved, though some indexes and clips may already be set.
bool AnimatorController::resolve(std::string& error) {
    resolved_ = false;
    // Without emptying these lists, a second resolve would append each transition index again.
    anyState_.clear();
    for (AnimatorState& s : states_)
        s.transitions.clear();
    // The order matters: states look up their speed parameter by name, and transitions need state
    // names already known to be unique and not empty.
    if (!resolveParameters(error) || !resolveStates(error)) return false;
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        AnimatorTransition& t = transitions_[i];
        if (!resolveTransition(t, error)) {
            error = place(t) + ": " + error;
            return false;
        }
        const int index = static_cast<int>(i);
        // Indexes are appended in the order the transitions were added, which keeps that order
        // within each list. With 0 from Idle, 1 from any state and 2 from Idle, Idle gets 0 and 2,
        // and the any-state list gets 1.
        if (t.from.empty()) {
            anyState_.push_back(index);
        } else {
            // The cast is sound because resolveTransition has just refused a from that names no
            // state, so findState cannot give -1 here.
            states_[static_cast<std::size_t>(findState(t.from))].transitions.push_back(index);
        }
    }
    // With no default named, the first state added is used; index 0 exists because resolveStates
    // refuses an empty list.
    defaultState_ = defaultStateName_.empty() ? 0 : findState(defaultStateName_);
    if (defaultState_ < 0) {
        error = fmt::format("defaultState: no state is called \"{}\"", defaultStateName_);
        return false;
    }
    resolved_ = true;
    return true;
}

bool AnimatorController::resolveParameters(std::string& error) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const std::string& name = parameters_[i].name;
        if (name.empty()) {
            error = fmt::format("parameter {}: has no name", i);
            return false;
        }
        // The lookup gives the first parameter of that name, so a different index means an earlier
        // one has it. With "hp" at 0 and 2, the check at 2 gets 0 and fails.
        if (findParameter(name) != static_cast<int>(i)) {
            error = fmt::format("parameter \"{}\": defined twice", name);
            return false;
        }
    }
    return true;
}

// Checks each state, links its speed parameter and loads its clip. It stops at the first problem,
// so one message is reported per run.
bool AnimatorController::resolveStates(std::string& error) {
    if (states_.empty()) {
        error = "states: a controller needs at least one state";
        return false;
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimatorState& s = states_[i];
        const std::string where = fmt::format("state \"{}\": ", s.name);
        if (s.name.empty() || findState(s.name) != static_cast<int>(i)) {
            error = s.name.empty() ? fmt::format("state {}: has no name", i) : where + "defined twice";
            return false;
        }
        if (!isFiniteNonNegative(s.speed)) {
            error = where + "speed must be 0 or more";
            return false;
        }
        // Reset first, so a state whose speed parameter was removed does not keep an index from an
        // earlier resolve.
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = findParameter(s.speedParameter);
            if (s.speedParameterIndex < 0 ||
                parameters_[static_cast<std::size_t>(s.speedParameterIndex)].type !=
                    AnimatorParameterType::Float) {
                error =
                    where + fmt::format("speedParameter \"{}\" is not a float parameter", s.speedParameter);
                return false;
            }
        }
        // A clip that is already set is kept and not loaded again. A state with neither clip nor
        // key is accepted and stays without one.
        if (!s.clip && !s.clipKey.empty()) {
            s.clip = AssetDatabase::instance().load<AnimationClip>(s.clipKey);
            if (!s.clip) {
                error = where + fmt::format("clip \"{}\" load fail", s.clipKey);
                return false;
            }
        }
    }
    return true;
}

bool AnimatorController::resolveTransition(AnimatorTransition& t, std::string& error) const {
    if (!t.from.empty() && findState(t.from) < 0) {
        error = fmt::format("no state is called \"{}\"", t.from);
        return false;
    }
    // An empty target fails too, since states without a name were refused earlier.
    t.toIndex = findState(t.to);
    if (t.toIndex < 0) {
        error = fmt::format("no state is called \"{}\"", t.to);
        return false;
    }
    if (!isFiniteNonNegative(t.exitTime) || !isFiniteNonNegative(t.duration)) {
        error = "exit time and duration must be 0 or more";
        return false;
    }
    // An exit time alone is enough, and so is one condition alone.
    if (t.conditions.empty() && !t.hasExitTime) {
        error = "needs a condition or an exit time (it would fire every frame)";
        return false;
    }
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        if (!resolveCondition(t.conditions[i], error)) {
            // Each level puts its place in front, giving for example: state "Idle": transition to
            // "Run": condition 0: unknown parameter "hp".
            error = fmt::format("condition {}: {}", i, error);
            return false;
        }
    }
    return true;
}

// Stores the parameter's index in the condition, then checks the test against the parameter's
// type, which is known only after the lookup.
bool AnimatorController::resolveCondition(AnimatorCondition& c, std::string& error) const {
    c.parameterIndex = findParameter(c.parameter);
    if (c.parameterIndex < 0) {
        error = fmt::format("unknown parameter \"{}\"", c.parameter);
        return false;
    }
    const AnimatorParameterType type = parameters_[static_cast<std::size_t>(c.parameterIndex)].type;
    if (!modeFits(type, c.mode)) {
        error = fmt::format("this test does not apply to the {} parameter \"{}\"", parameterTypeName(type),
                            c.parameter);
        return false;
    }
    return true;
}

// ---- Content format -------------------------------------------------------------------------

namespace {

// Compares with parameterTypeName, so content uses the same spelling that error messages print.
// Leaves out untouched when nothing matches.
bool readParameterType(const std::string& name, AnimatorParameterType& out) {
    for (AnimatorParameterType t : {AnimatorParameterType::Int, AnimatorParameterType::Float,
                                    AnimatorParameterType::Bool, AnimatorParameterType::Trigger}) {
        if (parameterTypeName(t) == name) {
            out = t;
            return true;
        }
    }
    return false;
}

// Maps the content words to modes, case-sensitively. A word added here also belongs in the message
// in readCondition that lists them.
bool readMode(const std::string& name, ConditionMode& out) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::IsTrue},       {"ifNot", ConditionMode::IsFalse},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    for (const auto& [n, m] : kModes) {
        if (name == n) {
            out = m;
            return true;
        }
    }
    return false;
}

bool readParameter(const json& doc, AnimatorController& c, std::string& error) {
    if (!animjson::checkFields(doc, {"name", "type", "default"}, error)) return false;
    std::string name, typeName;
    if (!animjson::readName(doc, "name", name, error) || !animjson::readName(doc, "type", typeName, error))
        return false;
    AnimatorParameterType type{};
    if (!readParameterType(typeName, type)) {
        error = fmt::format("type: \"{}\" is not one of int, float, bool, trigger", typeName);
        return false;
    }
    // Added before its default is read, so a bad default leaves it in the list; fromJson then
    // drops the whole controller.
    AnimatorParameter& p = c.addParameter(std::move(name), type);
    if (type == AnimatorParameterType::Bool) return animjson::readBool(doc, "default", p.defaultBool, error);
    if (type == AnimatorParameterType::Trigger) {
        if (doc.contains("default")) error = "default: a trigger always starts unset";
        return !doc.contains("default");
    }
    float value = 0;
    if (!animjson::readNumber(doc, "default", value, error)) return false;
    // Both number fields are filled whichever type it is: a float default of 2.5 gives
    // defaultFloat 2.5 and defaultInt 2.
    p.defaultFloat = value;
    p.defaultInt = static_cast<int>(value);
    // Looks at the JSON value itself, because the float no longer shows how it was written: 3
    // passes, while 2.5 and 3.0 are refused.
    if (type == AnimatorParameterType::Int && doc.contains("default") &&
        !doc["default"].is_number_integer()) {
        error = "default: an int parameter needs a whole number";
        return false;
    }
    return true;
}

bool readCondition(const json& doc, AnimatorTransition& t, std::string& error) {
    if (!animjson::checkFields(doc, {"parameter", "mode", "value"}, error)) return false;
    AnimatorCondition c;
    std::string modeName;
    if (!animjson::readName(doc, "parameter", c.parameter, error) ||
        !animjson::readName(doc, "mode", modeName, error) ||
        !animjson::readNumber(doc, "value", c.threshold, error)) {
        return false;
    }
    if (!readMode(modeName, c.mode)) {
        error =
            fmt::format("mode: \"{}\" is not one of if, ifNot, greater, less, equals, notEqual", modeName);
        return false;
    }
    const bool compares = c.mode != ConditionMode::IsTrue && c.mode != ConditionMode::IsFalse;
    // Refuses both mismatches at once: "greater" without a value, and "if" with one.
    if (compares != doc.contains("value")) {
        error = compares ? "value: missing for a comparison" : "value: only comparisons take a value";
        return false;
    }
    t.conditions.push_back(std::move(c));
    return true;
}

// Hands each element of an array field to readItem, which adds it to the target. A missing list
// leaves the target as it is and counts as success. Nested calls build up a path such as
// states[2]: transitions[0]: conditions[1]: in front of the message.
template <class Item, class ReadItem>
bool readList(const json& doc, const char* field, Item& into, std::string& error, ReadItem readItem) {
    const json* list = nullptr;
    if (!animjson::readList(doc, field, list, error)) return false;
    if (!list) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!readItem((*list)[i], into, error)) {
            error = fmt::format("{}[{}]: {}", field, i, error);
            return false;
        }
    }
    return true;
}

// Fills a transition that the caller has already added with its from set; that from decides
// whether canTransitionToSelf is allowed.
bool readTransition(const json& doc, AnimatorTransition& t, std::string& error) {
    if (!animjson::checkFields(doc, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"},
                               error) ||
        !animjson::readName(doc, "to", t.to, error) ||
        !readList(doc, "conditions", t, error, readCondition) ||
        !animjson::readNumber(doc, "exitTime", t.exitTime, error) ||
        !animjson::readNumber(doc, "duration", t.duration, error) ||
        !animjson::readBool(doc, "canTransitionToSelf", t.canTransitionToSelf, error)) {
        return false;
    }
    // Presence counts, not the value: an exitTime of 0 is a real exit time, and lets a transition
    // without conditions pass resolveTransition.
    t.hasExitTime = doc.contains("exitTime");
    if (!t.from.empty() && doc.contains("canTransitionToSelf")) {
        error = "canTransitionToSelf: only any-state transitions take it";
        return false;
    }
    return true;
}

bool readState(const json& doc, AnimatorController& c, std::string& error) {
    if (!animjson::checkFields(doc, {"name", "clip", "speed", "loop", "speedParameter", "transitions"},
                               error))
        return false;
    std::string name;
    if (!animjson::readName(doc, "name", name, error)) return false;
    AnimatorState& s = c.addState(name);
    if (!animjson::readText(doc, "clip", s.clipKey, error) ||
        !animjson::readNumber(doc, "speed", s.speed, error) ||
        !animjson::readText(doc, "speedParameter", s.speedParameter, error)) {
        return false;
    }
    // The override is assigned only when the field is present, so leaving it out stays distinct
    // from writing false.
    if (doc.contains("loop")) {
        bool loop = false;
        if (!animjson::readBool(doc, "loop", loop, error)) return false;
        s.loopOverride = loop;
    }
    return readList(doc, "transitions", c, error,
                    [&name](const json& item, AnimatorController& ctl, std::string& e) {
                        // The enclosing state's name becomes from, and readTransition fills in the
                        // target. That target may be a state further down the document, since
                        // names are looked up only in resolve.
                        return readTransition(item, ctl.addTransition(name, {}), e);
                    });
}

} // namespace

// Returns a resolved controller, or nullptr with the reason in error. A partly read controller is
// never handed out.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& doc,
                                                                 const std::string&, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    if (!animjson::checkFields(doc, {"parameters", "defaultState", "states", "anyState"}, error)) {
        error = "controller: " + error;
        return nullptr;
    }
    if (!animjson::readText(doc, "defaultState", c->defaultStateName_, error) ||
        !readList(doc, "parameters", *c, error, readParameter) ||
        !readList(doc, "states", *c, error, readState) ||
        !readList(doc, "anyState", *c, error, [](const json& item, AnimatorController& ctl, std::string& e) {
            return readTransition(item, ctl.addAnyStateTransition({}), e);
        })) {
        return nullptr;
    }
    if (!c->resolve(error)) return nullptr;
    return c;
}

} // namespace wm
