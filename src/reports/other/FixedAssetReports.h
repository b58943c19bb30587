#pragma once
// The fixed-asset reports: the type lists printed from the type windows, the asset list printed
// from the asset list, the asset lists by commercial and fiscal type, the asset card behind the
// asset window's Preview, the history with its opening and closing lines, the journal detail, the
// fiscal depreciation list and its difference to the commercial depreciation, the edited history
// and the list by kind. Each fills a report definition; the report generator builds the statement
// and the pages from it and from the query objects of OtherReportObjects.h.

#include "reports/framework/NvxReport.h"

// The base of the fixed-asset reports: the fixed-asset report right and report-index group 8.
class TNvxReportFixedAsset : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportFixedAsset)
public:
    static int GetIndexGroup() { return 8; }
    bool HasViewRight() const override;
};

// "Fixed Asset Type": the commercial types with their fiscal type.
class TNvxReportFixedAssetType : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFixedAssetType)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fiscal Fixed Asset Type": the fiscal types with method, life and rate.
class TNvxReportFiscalFixedAssetType : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFiscalFixedAssetType)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fixed Asset List - by Fixed Asset Type": the assets bought up to a date with their cost,
// accumulated depreciation, book value and this year's depreciation, totalled per type.
class TNvxReportFixedAssetByFAType : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFixedAssetByFAType)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fixed Asset List - by Fiscal Type": the same per fiscal type, a page per type.
class TNvxReportFixedAssetByFisFA : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFixedAssetByFisFA)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fixed Asset List" as the asset list prints it: every asset with its master data, filtered by
// the filter lines the list hands.
class TNvxReportFixedAssetList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportFixedAssetList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Fixed Assets": one asset as a card (master data, book values as of its last journal date and
// its expenditure lines), found by its code; the asset window's Preview opens it.
class TNvxReportFAPreview : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFAPreview)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override;
    void DefineReport() override;
};

// "Fixed Asset History": per asset an opening line, the history rows of the range and a closing
// line with the net change and the totals including the opening balance. Before the query runs
// the definition being printed (the user's own too) gets its opening and closing lines placed
// under the columns where they stand then.
class TNvxReportFixedAssetHist : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFixedAssetHist)
public:
    static int GetIndexGroup() { return 8; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

private:
    void AddHistoryTables();
    void AddShownColumns();
    void AddHiddenColumns();
    void AddAssetGroup();
    void AddDetailGroups();
    static void PlaceOpeningBalance(const TRptNode& root, int position, const QString& field);
    static void EnsureGroupTotal(const TRptNode& root, const QString& field, const QString& totalField);
    static void EnsureCustomField(const TRptNode& root, const QString& field, const QString& expression);
};

// "Fixed Asset Journal Detail": the ledger lines of the assets in a range, per asset and date.
class TNvxReportFAJournalDet : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFAJournalDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Depreciation List": the fiscal depreciation of each fiscal asset not disposed, year by year.
class TNvxReportFADeprecList : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFADeprecList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Difference Interim Depreciation": per depreciable fiscal asset and year the commercial and the
// fiscal depreciation and their difference.
class TNvxReportFADiffIntDepr : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFADiffIntDepr)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fixed Asset Edited History": per asset the changes of a range with the value before each.
class TNvxReportFAEditedHist : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFAEditedHist)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Fixed Asset List" by kind: tangible and intangible assets bought up to a date with cost,
// accumulated depreciation and book value, totalled per kind.
class TNvxReportFAList : public TNvxReportFixedAsset {
    NVX_REPORT_CLASS(TNvxReportFAList)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// The computed fields of the history: their alias names and expressions, fields 1 to 7.
QString FixedAssetHistoryFieldAlias(int n);
QString FixedAssetHistoryFieldExpression(int n);
