#pragma once
// Which reminders the signed-in user sees and how many days each looks ahead: 26 values kept
// per user in the "Preferences" section of the program's key. A fresh holder has every switch
// off and every count 0; loading gives a missing switch true and a missing count 0.

#include <QtCore/QString>

struct TPrefrencesReminder {
    bool ShowItemReorder = false;
    bool ShowExpiredSN = false;
    int ShowExpiredSNBeforeDays = 0;
    bool ShowPayDue = false;
    int ShowPayBeforeDays = 0;
    bool ShowAPDisc = false;
    int ShowAPDiscBeforeDays = 0;
    bool ShowAPCheque = false;
    int ShowAPCheqBeforeDays = 0;
    bool ShowRecvDue = false;
    int ShowRecvAfterDays = 0;
    bool ShowARDisc = false;
    int ShowARDiscBeforeDays = 0;
    bool ShowARPayment = false;
    int ShowARPmtBeforeDays = 0;
    bool ShowRecurring = false;
    bool ShowRecurringSI = false;
    int ShowRecurringSIDays = 0;
    bool ShowRecurringPI = false;
    int ShowRecurringPIDays = 0;
    bool ShowRecurringJV = false;
    int ShowRecurringJVDays = 0;
    bool ShowRecurringOP = false;
    int ShowRecurringOPDays = 0;
    bool ShowRecurringOD = false;
    int ShowRecurringODDays = 0;

    bool operator==(const TPrefrencesReminder&) const = default;
};

class TObjPrefrencesReminder {
public:
    TPrefrencesReminder Preferences;
    // The key below the current user (the program's own unless given).
    void LoadFromRegistry(const QString& key = DefaultKey());
    void SaveToRegistry(const QString& key = DefaultKey()) const;
    static QString DefaultKey();
};
