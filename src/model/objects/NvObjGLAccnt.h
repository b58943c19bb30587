#pragma once
// The chart of accounts. The account number is the table's key; a new account draws an id from
// GETACCOUNTID as well. In XML the account type travels as a text.

#include "model/table/NvCustomObject.h"

class TNvObjGLAccnt : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjGLAccnt)
public:
    TNvObjGLAccnt();
    TNvVarchar30Property OldAccountNo{this, "OldAccountNo"};
    TNvVarchar30Property AccountNo{this, "AccountNo"};
    TNvLUCurrencyProperty CurrencyID{this, "CurrencyID"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    TNvBooleanProperty SubAccount{this, "SubAccount"};
    TNvVarchar30Property ParentAccountID{this, "ParentAccountID"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvMemoProperty Memo{this, "Memo"};
    TNvLUSimpleGLAccntProperty FirstParentAccountID{this, "FirstParentAccountID"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvBooleanProperty IsFiscal{this, "IsFiscal"};
    TNvBooleanProperty IsAllocToProd{this, "IsAllocToProd"};
    TNvIntegerProperty Lft{this, "Lft"};
    TNvIntegerProperty Rgt{this, "Rgt"};
    void DefineFields() override;
    void DefineXML() override;

    // The XML text of an account type; codes outside 6..21 give "Cash/Bank".
    static QString AccountTypeToText(int code);
    // The code of an XML text (any letter case), else the text as a number, else 7.
    static int TextToAccountType(const QString& text);
};
