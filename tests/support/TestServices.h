#pragma once
// The program's replaceable services as a test found them, put back when it ends. While one
// lives, the test sets its answers in fw::services() (through -> or directly); a fixture holds
// one as its first member, so that it is in place from construction until everything else is
// gone. What it puts back covers every service: dialogs, message box, clock, fonts, scripts,
// keys, the input backend, folders, the exception reporter and the menu bar built meanwhile.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/framework/Services.h"

namespace vmtest {

class TestServices {
public:
    TestServices() : saved_(fw::services()) {
        fw::services().textViewActions = [this](const std::string& selector) { actions.push_back(selector); };
    }
    ~TestServices() { fw::services() = saved_; }
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    fw::Services* operator->() const { return &fw::services(); }

    // Answers the text tool panel whose fields are an Answer, each time it is ordered front:
    // the fields to apply, or nullopt to leave the panel to the user. nullptr stops answering it.
    template <class Answer>
    void AnswerPanel(std::function<std::optional<Answer>(const Answer& shown)> answer) {
        if (answer)
            panels_[typeid(Answer)] = [answer](const std::any& shown) -> std::any {
                if (auto a = answer(std::any_cast<const Answer&>(shown))) return *a;
                return {};
            };
        else
            panels_.erase(typeid(Answer));
        fw::services().panelAnswer = [this](const std::any& shown) -> std::any {
            const auto it = panels_.find(shown.type());
            return it == panels_.end() ? std::any() : it->second(shown);
        };
    }

    // The panel, ruler and font actions asked of text views, in order.
    std::vector<std::string> actions;
    std::string lastAction() const { return actions.empty() ? std::string() : actions.back(); }

private:
    fw::Services saved_;
    std::map<std::type_index, std::function<std::any(const std::any&)>> panels_;
};

} // namespace vmtest
