#pragma once
// The chart of accounts as a form opens it for a new account: notes what it was asked for, and
// answers with the account it "made" in the reply buffer and the caller's reply message.

#include "ui/ShowPage.h"
#include "vcl/Messages.h"

#include <QtCore/QString>

#include <functional>

namespace testsupport {

struct TNewAccountPage : TShowPage {
    static constexpr const char* PageClassName = "TShowPage_ChartOfAccount";
    static inline QString Account;
    static inline TParamData Asked;
    // Runs while the page is open (the account made, a second window in between...).
    static inline std::function<void()> Create;
    void Show() override
    {
        Asked = Params();
        if (Create)
            Create();
        if (auto* reply = static_cast<QString*>(Params().ResultBuffer))
            *reply = Account;
        PostMessage(Params().CallerHandle, unsigned(Params().CallerMessage), 0, 0);
    }
};

} // namespace testsupport
