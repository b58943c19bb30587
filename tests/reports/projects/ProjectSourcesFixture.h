#pragma once
// The project company the project report tests share, made through the data modules: a general
// project tree of three levels (H with its sub-project H-A, whose sub-project H-A-1 is a leaf,
// and the leaf H-B), a contractor project K, the opening balance of H-A-1 entered through its
// opening-balance window, vouchers with projects from January to June 2026 (one of them on the
// parent H-A), a sales invoice whose line carries H-A-1, a purchase invoice of cement for K with
// its payment and a receipt of goods not billed yet, a project expense payment of K, two
// materials in use of K (cement and labour) and monthly budgets of the two leaves.

#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ReportCompanyTest.h"

#include "ledger/JVDM.h"
#include "model/NvObject.h"
#include "projects/ContractorProjectDM.h"
#include "projects/MatInUsedDM.h"
#include "projects/ProjectDM.h"
#include "projects/ProjectExpensePaymentDM.h"
#include "reports/projects/ProjectSourceObjects.h"
#include "rtl/SysUtils.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "sales/ARInvoiceDM.h"
#include "setup/OBDeptProjectForm.h"
#include "setup/ProjectBudgetDM.h"
#include "setup/SetupCardForms.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

namespace projectsourcetest {

QString SqlDate(TDateTime d);

class ProjectSourcesTest : public testsupport::ReportCompanyTest {
protected:
    const char* ClerkRights() const override
    {
        return "PROJR = 1, PROJC = 1, PROJE = 1, PROJD = 1, PROJEXPENSEPAYMENT = 1, BUDGETE = 1, JVC = 1, JVE = 1, JVD = 1, "
               "COAR = 1, SALESC = 1, SALESE = 1, PURCHASEC = 1, PURCHASEE = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MATINUSEDC = 1, "
               "MATINUSEDE = 1, MATINUSEDD = 1, POC = 1, POE = 1, USERLEVEL = 0";
    }
    std::span<const char* const> CompanySeed() const override;
    void RegisterForms() override
    {
        ReportCompanyTest::RegisterForms();
        RegisterSetupCardForms();
    }
    void SetUp() override;

    int H = 0, HA = 0, HA1 = 0, HB = 0, K = 0;
    // The statement is named when it fails.
    QStringList Rows(const QString& sql)
    {
        try {
            return ReportCompanyTest::Rows(sql);
        } catch (const std::exception& e) {
            throw Exception(QString::fromUtf8(e.what()) + QStringLiteral(" in ") + sql);
        }
    }
    Currency Sum(const QString& sql)
    {
        try {
            return ReportCompanyTest::Sum(sql);
        } catch (const std::exception& e) {
            throw Exception(QString::fromUtf8(e.what()) + QStringLiteral(" in ") + sql);
        }
    }
    int PaymentJV = 0, Bill = 0, BillPayment = 0, Receipt = 0;
    std::vector<int> Uses; // the materials in use of K, by date

    int Id(const char* number)
    {
        return Rows(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = '%1'").arg(QLatin1String(number))).value(0).toInt();
    }
    // A project saved through the project module as its card saves it.
    int NewProject(const char* number, int parent, int type)
    {
        TdmProject m(nullptr, Db.get(), nullptr, -1, 1, 0);
        m.ConnectDatabase();
        m.DataSet()->FieldByName(QStringLiteral("PROJECTNO"))->SetAsString(QLatin1String(number));
        m.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->SetAsString(QStringLiteral("Proyek ") + QLatin1String(number));
        m.DataSet()->FieldByName(QStringLiteral("TYPEOFPROJECT"))->SetAsInteger(type);
        if (parent > 0)
            m.SetParent(parent);
        m.SaveProject();
        return m.CurrentKey();
    }
    // A contractor project saved through its module, with its own accounts.
    int NewContractorProject(const char* number)
    {
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 1, 1);
        m.SetupDataSets();
        m.SetProjectNo(QLatin1String(number));
        const auto f = [&](const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); };
        f("PROJECTNAME")->SetAsString(QStringLiteral("Gedung Kantor"));
        m.SetLinkedCustomer(testsupport::reportcompany::HomeCustomer);
        f("ITEMNO")->SetAsString(QStringLiteral("JS-1"));
        f("PDPACCOUNT")->SetAsString(QStringLiteral("1320"));
        f("PDDACCOUNT")->SetAsString(QStringLiteral("2301"));
        f("SALESACCOUNT")->SetAsString(QStringLiteral("4101"));
        f("COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
        m.OnGetToContinue = [](QObject*, const QString&) { return false; };
        m.SaveData(true);
        return Id(number);
    }
    struct Line {
        const char* Account;
        qint64 Amount; // debit positive, whole rupiah
        int Project;   // 0 none
    };
    int ProjectVoucher(const QString& number, TDateTime date, std::initializer_list<Line> lines)
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, 1, -1, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(-1);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
        m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(number);
        for (const Line& l : lines) {
            m->tblJVDet.Append();
            m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
            const Currency a = Amount(QByteArray::number(l.Amount).constData());
            if (l.Amount >= 0)
                m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
            else
                m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
            if (l.Project)
                m->tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.Project);
            m->tblJVDet.Post();
        }
        m->Save();
        return m->JVID();
    }
    void SaveBudget(int project, int year, std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> accounts)
    {
        TdmProjectBudget m(nullptr, Db.get(), project, 1, true, nullptr);
        m.AttachDatabase(true);
        m.ChangeYear(year);
        m.EditHeader();
        for (const auto& [account, months] : accounts) {
            bool found = false;
            for (TIBDataSet* grid : {&m.tblBudgetRevenue, &m.tblBudgetItem, &m.tblBudgetExpense}) {
                if (!grid->Locate(QStringLiteral("GLACCOUNT"), Variant(QLatin1String(account))))
                    continue;
                found = true;
                int month = 1;
                grid->Edit();
                for (const char* amount : months)
                    grid->FieldByName(QStringLiteral("PERIOD%1").arg(month++))->SetAsCurrency(Amount(amount));
                grid->Post();
            }
            ASSERT_TRUE(found) << account;
        }
        m.SaveBudget();
    }

    // The project and every project below it, by a plain recursive walk of the parent links.
    QString Subtree(int project)
    {
        return QStringLiteral("(with recursive T as (select PROJECTID from PROJECT where PROJECTID = %1 union all select C.PROJECTID "
                              "from PROJECT C join T on C.SUBPROJECTID = T.PROJECTID) select PROJECTID from T)")
            .arg(project);
    }
    // 100 * part / whole to four decimals, halves away from zero.
    static Currency Percent(Currency part, Currency whole)
    {
        const __int128 n = static_cast<__int128>(part.Raw()) * 100 * Currency::Scale;
        const __int128 d = whole.Raw();
        __int128 q = n / d, r = n % d;
        if (r < 0)
            r = -r;
        if (2 * r >= (d < 0 ? -d : d))
            q += ((n < 0) != (d < 0)) ? -1 : 1;
        return Currency::FromRaw(static_cast<int64_t>(q));
    }
    static QString Between(TDateTime from, TDateTime to)
    {
        return QStringLiteral("TRANSDATE between '%1' and '%2'").arg(SqlDate(from), SqlDate(to));
    }
};

} // namespace projectsourcetest
