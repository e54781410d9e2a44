// A small state machine: states keyed by a label, each with optional start, update and stop actions.
// Changing state stops the current one and starts the new one, also when it is the same state; a state
// may run another machine.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Halcor {

template <typename TLabel>
class StateMachine {
public:
    using Action = std::function<void()>;

    struct State {
        TLabel label;
        Action onStart;
        Action onStop;
        Action onUpdate;

        State(TLabel label, Action onStart, Action onUpdate, Action onStop)
            : label(label), onStart(std::move(onStart)), onStop(std::move(onStop)), onUpdate(std::move(onUpdate)) {}
    };

    StateMachine() = default;

    // Each label is added once.
    void AddState(TLabel label, Action onStart = {}, Action onUpdate = {}, Action onStop = {}) {
        _stateDictionary.insert_or_assign(label, State(label, std::move(onStart), std::move(onUpdate), std::move(onStop)));
    }

    // A state that runs another machine: entering it changes the other machine to its start state,
    // and updating it updates the other machine. Leaving it leaves the other machine as it is.
    template <typename TSubStateLabel>
    void AddState(TLabel label, StateMachine<TSubStateLabel>& subMachine, TSubStateLabel subMachineStartState) {
        AddState(
            label, [&subMachine, subMachineStartState] { subMachine.SetCurrentState(subMachineStartState); },
            [&subMachine] { subMachine.Update(); });
    }

    // The current state's label; fails when no state has been entered yet.
    TLabel CurrentState() const {
        if (!_currentState) throw std::logic_error("the state machine has not entered a state yet");
        return *_currentState;
    }
    bool HasState() const { return _currentState.has_value(); }
    void SetCurrentState(TLabel newState) { ChangeState(newState); }

    void Update() {
        if (const State* state = Current(); state && state->onUpdate) state->onUpdate();
    }

    // The current label's text: an enumeration's name when it declares names, else its number.
    std::string ToString() const {
        if (!_currentState) return {};
        if constexpr (requires(TLabel l) { EnumNames(l); }) {
            for (const auto& [value, name] : EnumNames(*_currentState)) {
                if (value == *_currentState) return std::string(name);
            }
        }
        if constexpr (std::is_enum_v<TLabel>) {
            return std::to_string(static_cast<long long>(*_currentState));
        } else if constexpr (std::is_arithmetic_v<TLabel>) {
            return std::to_string(*_currentState);
        } else {
            return std::string(*_currentState);
        }
    }

private:
    const State* Current() const {
        if (!_currentState) return nullptr;
        auto it = _stateDictionary.find(*_currentState);
        return it == _stateDictionary.end() ? nullptr : &it->second;
    }

    void ChangeState(TLabel newState) {
        // The current state stops even when the new one is the same state.
        if (const State* current = Current(); current && current->onStop) current->onStop();
        auto it = _stateDictionary.find(newState);
        if (it == _stateDictionary.end()) throw std::invalid_argument("the state machine has no such state");
        _currentState = newState;
        // A start action may change the state again; that change then completes inside this one.
        if (it->second.onStart) {
            Action start = it->second.onStart;
            start();
        }
    }

    std::map<TLabel, State> _stateDictionary;
    std::optional<TLabel> _currentState;
};

}  // namespace Halcor
