#pragma once
// Helpers of the business classes' DefineFields and DefineXML: one row per property with its
// column, caption and display width, one row per XML tag with its key mode, pick lists read
// from a table and coded value lists.

#include "model/property/NvObjectProperty.h"
#include <initializer_list>
#include <vector>

class TNvCustomObjectTable;

struct TNvColumnDef {
    TNvObjectProperty* Prop;
    // Null leaves the column as it was; "" clears it.
    const char* Column;
    // Null leaves the caption as it was; "" clears it.
    const char* Caption = nullptr;
    // 0 leaves the display width.
    int Width = 0;
};

struct TNvTagDef {
    TNvObjectProperty* Prop;
    const char* Tag;
    bool Key = false;
};

void NvDefineColumns(std::initializer_list<TNvColumnDef> columns);
void NvDefineTags(std::initializer_list<TNvTagDef> tags);
// The pick list ";value;shown;table;condition;" of a property.
void NvSetListSource(TNvObjectProperty& prop, const QString& value, const QString& shown, const QString& table,
                     const QString& condition = QString());
// A coded property: its values and their captions, pair by pair.
void NvSetCoded(TNvObjectProperty& prop, const QStringList& values, const QStringList& captions);
// Clears the captions of the properties (the "simple" variants offer fewer report fields).
void NvClearCaptions(std::initializer_list<TNvObjectProperty*> props);
// The caption of item custom field n (1 to 10) from the company setup; "CustomField<n>" when the
// setup leaves it empty or no company is open.
QString NvItemCustomFieldCaption(int n);
// Clears the column and caption of the branch id (tables without a branch column).
void NvNoBranchColumn(TNvCustomObjectTable& obj);
// Coded 0 = "No", 1 = "Yes" (NvSetNoYes) or 1 = "Yes", 0 = "No" (NvSetYesNo).
void NvSetNoYes(TNvObjectProperty& prop);
void NvSetYesNo(TNvObjectProperty& prop);
// The report script that prints a life kept in months (the column of the table or alias) as
// years and months in the program's language ("2 Yr 6 Mth"; an empty life "0 Yr 0 Mth").
QStringList NvLifeInYearsAndMonthsScript(const QString& table, const QString& column);
// The report script that prints a life kept in years followed by the language's word for them.
QStringList NvLifeInYearsScript();
// Each property's XML tag is its column name.
void NvTagsAsColumns(std::initializer_list<TNvObjectProperty*> props);
// The properties Prefix1 .. PrefixN of an object, in that order.
std::vector<TNvObjectProperty*> NvNumberedRun(const TNvObject& obj, const char* prefix, int count);
// Tags every property that has a column with its column name, but the key and the
// transaction and branch ids.
void NvTagEveryColumn(TNvCustomObjectTable& obj);
// The five price levels Price1 .. Price5 of a standard-cost line: columns PRICE1 .. PRICE5,
// captions "Price 1" .. "Price 5", width 100.
void NvDefinePriceLevels(TNvObject& obj);
