#include "core/PrefrencesReminder.h"

#include "settings/Registry.h"

namespace PrefrencesReminderDetail {

struct TReminderValue {
    const char* name;
    bool TPrefrencesReminder::*flag;
    int TPrefrencesReminder::*days;
};

// In the order they are read and written.
const TReminderValue ReminderValues[] = {
    {"Show_Item_Reorder", &TPrefrencesReminder::ShowItemReorder, nullptr},
    {"Show_ExpiredSN", &TPrefrencesReminder::ShowExpiredSN, nullptr},
    {"Show_ExpiredSN_Before_Days", nullptr, &TPrefrencesReminder::ShowExpiredSNBeforeDays},
    {"Show_Pay_Due", &TPrefrencesReminder::ShowPayDue, nullptr},
    {"Show_Pay_Before_Days", nullptr, &TPrefrencesReminder::ShowPayBeforeDays},
    {"Show_AP_Disc", &TPrefrencesReminder::ShowAPDisc, nullptr},
    {"Show_AP_Disc_Before_Days", nullptr, &TPrefrencesReminder::ShowAPDiscBeforeDays},
    {"Show_AP_Cheque", &TPrefrencesReminder::ShowAPCheque, nullptr},
    {"Show_AP_Cheq_Before_Days", nullptr, &TPrefrencesReminder::ShowAPCheqBeforeDays},
    {"Show_Recv_Due", &TPrefrencesReminder::ShowRecvDue, nullptr},
    {"Show_Recv_After_Days", nullptr, &TPrefrencesReminder::ShowRecvAfterDays},
    {"Show_AR_Disc", &TPrefrencesReminder::ShowARDisc, nullptr},
    {"Show_AR_Disc_Before_Days", nullptr, &TPrefrencesReminder::ShowARDiscBeforeDays},
    {"Show_AR_Payment", &TPrefrencesReminder::ShowARPayment, nullptr},
    {"Show_AR_Pmt_Before_Days", nullptr, &TPrefrencesReminder::ShowARPmtBeforeDays},
    {"Show_Recurring", &TPrefrencesReminder::ShowRecurring, nullptr},
    {"Show_Recurring_SI", &TPrefrencesReminder::ShowRecurringSI, nullptr},
    {"Show_Recurring_SI_Days", nullptr, &TPrefrencesReminder::ShowRecurringSIDays},
    {"Show_Recurring_PI", &TPrefrencesReminder::ShowRecurringPI, nullptr},
    {"Show_Recurring_PI_Days", nullptr, &TPrefrencesReminder::ShowRecurringPIDays},
    {"Show_Recurring_JV", &TPrefrencesReminder::ShowRecurringJV, nullptr},
    {"Show_Recurring_JV_Days", nullptr, &TPrefrencesReminder::ShowRecurringJVDays},
    {"Show_Recurring_OP", &TPrefrencesReminder::ShowRecurringOP, nullptr},
    {"Show_Recurring_OP_Days", nullptr, &TPrefrencesReminder::ShowRecurringOPDays},
    {"Show_Recurring_OD", &TPrefrencesReminder::ShowRecurringOD, nullptr},
    {"Show_Recurring_OD_Days", nullptr, &TPrefrencesReminder::ShowRecurringODDays},
};

const QString ReminderSection = QStringLiteral("Preferences");

} // namespace PrefrencesReminderDetail

QString TObjPrefrencesReminder::DefaultKey()
{
    return QStringLiteral("Software\\NVR\\KestrovaVer5");
}

void TObjPrefrencesReminder::LoadFromRegistry(const QString& key)
{
    using namespace PrefrencesReminderDetail;
    TRegIniFile ini(key);
    for (const TReminderValue& v : ReminderValues) {
        const QString name = QString::fromLatin1(v.name);
        if (v.flag)
            Preferences.*v.flag = ini.ReadBool(ReminderSection, name, true);
        else
            Preferences.*v.days = ini.ReadInteger(ReminderSection, name, 0);
    }
}

void TObjPrefrencesReminder::SaveToRegistry(const QString& key) const
{
    using namespace PrefrencesReminderDetail;
    TRegIniFile ini(key);
    for (const TReminderValue& v : ReminderValues) {
        const QString name = QString::fromLatin1(v.name);
        if (v.flag)
            ini.WriteBool(ReminderSection, name, Preferences.*v.flag);
        else
            ini.WriteInteger(ReminderSection, name, Preferences.*v.days);
    }
}
