#pragma once
// What a window's Preview needs of the program to show a report: the company connection the
// report reads, the signed-in user with their rights, the report classes and their query
// objects, the page registry that opens a report by its class name and the preview window. A
// test makes one for as long as it previews, and reads the pages the preview window shows.

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/WarehouseReports.h"
#include "ui/ShowPage.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

#include <memory>

class ReportSession {
public:
    ReportSession(TIBDatabase* db, int userID)
    {
        FDm = std::make_unique<TdmDatabase>();
        FDm->NvDatabase()->Firebird()->AdoptDatabase(db);
        SetDatabaseDM(FDm.get());
        SetCurrentUserID(userID);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        RegisterBusinessObjects();
        RegisterInventoryReports();
        CreateRegisterShowPage();
        ActivityFormServices().PreviewReportPage = {};
        InstallReportFramework();
        InstallReportGenerator();
    }
    ~ReportSession()
    {
        for (TfrmReportPriview* w : Previews())
            delete w;
        SetReportPreviewService({});
        ActivityFormServices().PreviewReportPage = {};
        FreeRegisterShowPage();
        FreeUserPrivilage();
        SetDatabaseDM(nullptr);
        FDm->NvDatabase()->Firebird()->DetachDatabase();
    }
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    static QList<TfrmReportPriview*> Previews()
    {
        QList<TfrmReportPriview*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
                list << p;
        return list;
    }
    // The pages of the last preview window, one text line per printed row; empty without one.
    static QStringList PreviewedRows()
    {
        const QList<TfrmReportPriview*> windows = Previews();
        if (windows.isEmpty())
            return {};
        QString csv = frxCsvText(windows.last()->Report()->PreparedPages());
        csv.remove(QLatin1Char('"'));
        return csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    }

private:
    std::unique_ptr<TdmDatabase> FDm;
};
