#include "setup/TermDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace {
const QString CODName = QStringLiteral("C.O.D");

// The discount text as an amount: "." is the only decimal separator; anything else that is
// not a number raises the conversion error.
Currency DiscountValue(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const double d = t.toDouble(&ok);
    if (!ok || t.contains(QLatin1Char(',')))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
    return Currency::FromDouble(d);
}
}

TdmTerm::TdmTerm(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                 int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("TERMOPMT"), QStringLiteral("TERMID"), QStringLiteral("TERMNAME"),
                       QStringLiteral("select * from TERMOPMT"), QStringLiteral("order by TermName"),
                       QStringLiteral("where TERMID =:TERMID"), QStringLiteral("TERMID"),
                       QStringLiteral("select TermID from GETTERMID"), {QStringLiteral("TERMS_OF_PMT")}, -1, false})
{
    SetAudit(std::make_unique<TPostAudit_Term>());
}

void TdmTerm::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("TERMID"))->SetRequired(true);
    TField* discPC = ds->AddField<TStringField>(QStringLiteral("DISCPC"), 20);
    TField* discDays = ds->AddField<TSmallintField>(QStringLiteral("DISCDAYS"));
    TField* netDays = ds->AddField<TSmallintField>(QStringLiteral("NETDAYS"));
    ds->AddField<TStringField>(QStringLiteral("TERMNAME"), 20);
    ds->AddField<TSmallintField>(QStringLiteral("COD"));
    ds->AddField<TStringField>(QStringLiteral("TERMMEMO"), 240);
    discPC->OnValidate = [this](TField* f) {
        const QString text = f->ValidatingValue().toString().trimmed();
        if (text.isEmpty())
            return;
        const Currency value = DiscountValue(text);
        if (!Locked()) {
            if (value > Currency(100))
                throw Exception(SetupText::TERM_DISC_OVER_100.Text());
        } else if (value != Currency(0)) {
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {"Discount Percentage"}));
        }
    };
    discDays->OnValidate = [this](TField* f) {
        if (Locked() && f->ValidatingValue().toInt() != 0)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {"Disc Days"}));
    };
    netDays->OnValidate = [this](TField* f) {
        if (Locked() && f->ValidatingValue().toInt() != 0)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_3.Text(), {"Net Days"}));
    };
    const QStringList columns{QStringLiteral("TERMID"), QStringLiteral("DISCPC"), QStringLiteral("DISCDAYS"),
                              QStringLiteral("NETDAYS"), QStringLiteral("TERMNAME"), QStringLiteral("COD"),
                              QStringLiteral("TERMMEMO")};
    SetWriteStatements(columns, columns.mid(1));
}

bool TdmTerm::Locked()
{
    if (Field(QStringLiteral("COD"))->AsInteger() != 1)
        return false;
    const int found = SelectInt(QStringLiteral("select TermID from TERMOPMT where TermName = %1")
                                    .arg(QuotedSQLStr(Field(QStringLiteral("TERMNAME"))->AsString())),
                                0);
    return found == 0 || found == CurrentKey();
}

void TdmTerm::SetNewRecordDefaults()
{
    Field(QStringLiteral("COD"))->SetAsInteger(0);
    if (ListMode()) {
        Field(QStringLiteral("DISCPC"))->SetAsString(QStringLiteral("0"));
        Field(QStringLiteral("DISCDAYS"))->SetAsInteger(0);
        Field(QStringLiteral("NETDAYS"))->SetAsInteger(0);
    }
}

void TdmTerm::ClearForCOD(bool ticked)
{
    if (!ticked)
        return;
    Field(QStringLiteral("NETDAYS"))->SetAsInteger(0);
    Field(QStringLiteral("DISCPC"))->SetAsString(QStringLiteral("0"));
    Field(QStringLiteral("DISCDAYS"))->SetAsInteger(0);
}

void TdmTerm::BuildTermName()
{
    if (!Editing())
        return;
    TField* discPC = Field(QStringLiteral("DISCPC"));
    TField* cod = Field(QStringLiteral("COD"));
    const int discDays = Field(QStringLiteral("DISCDAYS"))->AsInteger();
    const int netDays = Field(QStringLiteral("NETDAYS"))->AsInteger();
    if (discPC->AsString().trimmed().isEmpty())
        discPC->SetAsString(QStringLiteral("0"));
    QString name;
    if (DiscountValue(discPC->AsString()) > Currency(0)) {
        name = QStringLiteral("%1/%2 n/%3").arg(discPC->AsString().trimmed()).arg(discDays).arg(netDays);
    } else if (cod->AsInteger() == 1) {
        name = CODName;
    } else if (netDays != 0) {
        name = QStringLiteral("Net %1").arg(netDays);
    } else {
        name = CODName;
        cod->SetAsInteger(1);
    }
    Field(QStringLiteral("TERMNAME"))->SetAsString(name.left(20));
}

void TdmTerm::CheckBeforePost()
{
    TField* discDays = Field(QStringLiteral("DISCDAYS"));
    TField* netDays = Field(QStringLiteral("NETDAYS"));
    TField* discPC = Field(QStringLiteral("DISCPC"));
    if (discDays->IsNull())
        discDays->SetAsInteger(0);
    if (netDays->IsNull())
        RaiseRequired(1, QStringLiteral("Net Days"));
    if (discPC->AsString().trimmed().isEmpty())
        RaiseRequired(3, QStringLiteral("Discount Percentage"));
    if (netDays->AsInteger() < discDays->AsInteger()) {
        DoFocusedCtrl(2);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_3.Text(), {"Discount Days", "Net Days"}));
    }
    if (discDays->AsInteger() == 0 && discPC->AsString() != QLatin1String("0"))
        throw Exception(Format(ProjectResourceString::MSG_MUST_BIGGER_THAN_ZERO.Text(), {"Discount Days"}));
    if (discDays->AsInteger() != 0 && discPC->AsString() == QLatin1String("0")) {
        DoFocusedCtrl(3);
        throw Exception(SetupText::TERM_DISC_DAYS_NO_DISC.Text());
    }
    BuildTermName();
    const QString name = Field(QStringLiteral("TERMNAME"))->AsString();
    const int found = SelectInt(QStringLiteral("select TermID from TERMOPMT where TermName = %1").arg(QuotedSQLStr(name)), 0);
    if (found != 0 && found != CurrentKey()) {
        TField* cod = Field(QStringLiteral("COD"));
        if (cod->AsInteger() == 1)
            cod->SetAsInteger(0);
        DoFocusedCtrl(ListMode() ? 3 : 2);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Term ") + name}));
    }
}

QString TdmTerm::ConfirmDelText() const
{
    return QStringLiteral("Term ") + Name();
}

void TdmTerm::CheckBeforeDelete()
{
    if (CurrentKey() == 0)
        return;
    const QString key = QString::number(CurrentKey());
    const QString first = Format(SetupText::TERM_ERRDEL.Text(), {Name()}) + QLatin1Char('\r');
    RefuseWhen(QStringLiteral("Select termsid from persondata where termsid =") + key,
               first + SetupText::TERM_USED_PERSON.Text());
    RefuseWhen(QStringLiteral("Select termsid from apinv where termsid =") + key,
               first + SetupText::TERM_USED_APINV.Text());
    RefuseWhen(QStringLiteral("Select terms from so where terms =") + key, first + SetupText::TERM_USED_SO.Text());
    RefuseWhen(QStringLiteral("Select termid from po where termid =") + key, first + SetupText::TERM_USED_PO.Text());
    RefuseWhen(QStringLiteral("Select termsid from arinv where termsid =") + key,
               first + SetupText::TERM_USED_ARINV.Text());
}
