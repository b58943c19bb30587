#pragma once
// Typed column properties of business objects: the value with its null state, the column
// name, the caption and report settings, and the XML mapping.

#include "model/NvObject.h"
#include <QtCore/QUuid>
#include <functional>

class QBuffer;
class QIODevice;

// A key mode was set on a property that has no XML tag.
class EUndefinedTag : public Exception {
public:
    EUndefinedTag() : Exception(QStringLiteral("Undefined Tag")) {}
};

// How a property travels in XML: its element name, whether it identifies the record, and
// whether its value has been read from (or is to be written to) XML.
class TNvXMLProperty {
public:
    void Assign(const TNvXMLProperty& source);
    const QString& TagName() const { return FTagName; }
    void SetTagName(const QString& name);
    // 0 no key, 1 key; 2 is accepted and counts as no key.
    uint8_t KeyMode() const { return FKeyMode; }
    void SetKeyMode(uint8_t mode);
    bool IsKey() const { return FKeyMode == 1; }
    bool HasTag() const { return !FTagName.isEmpty(); }
    bool IsRead() const { return FIsRead; }
    void MarkRead() { if (!FIsRead) FIsRead = true; }
    void ClearRead() { FIsRead = false; }

private:
    uint8_t FKeyMode = 0;
    QString FTagName;
    bool FIsRead = false;
};

// Declares the class name of a property class (put in the class body).
#define NV_PROPERTY_CLASS(Cls) \
public:                        \
    QString ClassName() const override { return QStringLiteral(#Cls); }

class TNvObjectProperty : public TNvPersistent {
public:
    using TGetXMLValue = std::function<void(TNvObjectProperty& prop, Variant& value)>;
    using TSetXMLValue = std::function<void(TNvObjectProperty& prop, const Variant& value)>;

    // Registers the property as the next published member of its owner.
    TNvObjectProperty(TNvObject* owner, const char* name);
    ~TNvObjectProperty() override;

    virtual QString ClassName() const { return QStringLiteral("TNvObjectProperty"); }

    // Value interface.
    virtual int GetSize() const { return 0; }
    virtual Variant GetValue() const = 0;
    // Null sets the null state; any other value is converted, stored and clears it.
    virtual void SetValue(const Variant& value) = 0;
    virtual Variant GetXMLValue() const;
    virtual void SetXMLText(const Variant& value);
    // Called once by the owner when it is set up.
    virtual void Initialize(TNvObject* owner);
    // Copies settings and value from a property of the same class.
    virtual void Assign(const TNvObjectProperty& source);
    bool IsEqual(const TNvPersistent* other) const override;
    void Clear() override;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;

    bool IsNull() const { return FIsNull; }
    void SetNull() { SetValue(VarNull()); }

    const QString& FieldName() const { return FFieldName; }
    // Sets the column and the exchange field name together; empty clears both.
    void SetFieldName(const QString& name);
    const QString& DataFieldName() const { return FDataFieldName; }
    void SetDataFieldName(const QString& name) { FDataFieldName = name; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    TNvObject* Owner() const { return FOwner; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool v) { FSelected = v; }

    TNvXMLProperty& GetXMLProperty();
    bool HasXMLProperty() const { return FXMLProperty != nullptr; }
    bool Implicit() const { return FImplicit; }
    // Fixes the value: the property is then neither read from nor written to XML.
    void SetImplicit(bool flag);
    // Sets the value from XML through the handler or SetXMLText, and marks it read.
    void SetXMLValue(const Variant& value);
    // The text the XML writer puts into the element; null when nothing is to be written.
    Variant GetXMLText();
    TGetXMLValue OnGetXMLValue;
    TSetXMLValue OnSetXMLValue;

    // Report and list settings (only stored here).
    QStringList& ListValues() { return FListValues; }
    QStringList& ListCaptions() { return FListCaptions; }
    bool HasValueList() const { return FHasValueList; }
    void SetHasValueList(bool v) { FHasValueList = v; }
    const QString& ValueListSource() const { return FValueListSource; }
    void SetValueListSource(const QString& v) { FValueListSource = v; }
    QStringList& DrillDownScript() { return FDrillDownScript; }
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int v) { FDisplayWidth = v; }
    const QString& GroupExpression() const { return FGroupExpression; }
    void SetGroupExpression(const QString& v) { FGroupExpression = v; }
    QStringList& DisplayScript() { return FDisplayScript; }
    bool DrillDown() const { return FDrillDown; }
    void SetDrillDown(bool v) { FDrillDown = v; }
    bool SuppressErrors() const { return FSuppressErrors; }
    void SetSuppressErrors(bool v) { FSuppressErrors = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

protected:
    void SetIsNull(bool v) { FIsNull = v; }
    void AssertSameClass(const TNvObjectProperty& source) const;

private:
    QString FFieldName;
    QString FCaption;
    TNvObject* FOwner = nullptr;
    bool FSelected = false;
    std::unique_ptr<TNvXMLProperty> FXMLProperty;
    QString FDataFieldName;
    bool FImplicit = false;
    QStringList FListValues, FListCaptions;
    bool FHasValueList = false;
    QString FValueListSource;
    QStringList FDrillDownScript;
    int FDisplayWidth = 80;
    QString FGroupExpression;
    QStringList FDisplayScript;
    bool FDrillDown = false;
    bool FSuppressErrors = false;
    bool FVisible = true;
    bool FIsNull = true;
};

// ------------------------------------------------------------------ numbers

class TNvIntegerProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvIntegerProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    int32_t GetInteger() const { return FValue; }
    void SetInteger(int32_t v) { FValue = v; SetIsNull(false); }

private:
    int32_t FValue = 0;
};

class TNvSmallintProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvSmallintProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    int16_t GetSmallint() const { return FValue; }
    void SetSmallint(int16_t v) { FValue = v; SetIsNull(false); }

private:
    int16_t FValue = 0;
};

// 0 false, any other value true.
class TNvBooleanProperty : public TNvSmallintProperty {
    NV_PROPERTY_CLASS(TNvBooleanProperty)
public:
    using TNvSmallintProperty::TNvSmallintProperty;
    bool GetBoolean() const { return GetSmallint() != 0; }
};

class TNvGLYearProperty : public TNvSmallintProperty {
    NV_PROPERTY_CLASS(TNvGLYearProperty)
public:
    using TNvSmallintProperty::TNvSmallintProperty;
};

class TNvGLPeriodProperty : public TNvSmallintProperty {
    NV_PROPERTY_CLASS(TNvGLPeriodProperty)
public:
    using TNvSmallintProperty::TNvSmallintProperty;
};

// Money with four decimals; XML text always with "." and no grouping.
class TNvCurrencyProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvCurrencyProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    Variant GetXMLValue() const override;
    void SetXMLText(const Variant& value) override;
    Currency GetCurrency() const { return FValue; }
    void SetCurrency(Currency v) { FValue = v; SetIsNull(false); }

private:
    Currency FValue;
};

// A date as a day number (day 0 is 1899-12-30); XML text YYYY-MM-DD, empty for day 0.
class TNvDateProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvDateProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    Variant GetXMLValue() const override;
    void SetXMLText(const Variant& value) override;
    TDateTime GetDate() const { return FValue; }
    void SetDate(TDateTime v) { FValue = v; SetIsNull(false); }

private:
    TDateTime FValue;
};

class TNvDateTimeProperty : public TNvDateProperty {
    NV_PROPERTY_CLASS(TNvDateTimeProperty)
public:
    using TNvDateProperty::TNvDateProperty;
};

// A time of day (a date-time value of day 0). Its text form is "hh:mm:ss"; a text that is a
// date (a sender whose file kept the time as a date) is midnight, as a date holds no time.
class TNvTimeProperty : public TNvDateProperty {
    NV_PROPERTY_CLASS(TNvTimeProperty)
public:
    using TNvDateProperty::TNvDateProperty;
    void SetValue(const Variant& value) override;
    Variant GetXMLValue() const override;
    void SetXMLText(const Variant& value) override;
};

// A GUID; its text form is 32 lower-case hexadecimal digits.
class TNvGUIDProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvGUIDProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    int GetSize() const override { return 32; }
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    // The 32 digits.
    Variant GetXMLValue() const override;
    QString GetGUIDText() const;
    // Accepts the braced form or the 32 digits; raises EConvertError for anything else.
    void SetGUIDText(const QString& text);
    QUuid GetGUID() const { return FValue; }
    void SetGUID(const QUuid& v) { FValue = v; SetIsNull(false); }

private:
    QUuid FValue;
};

// Bytes in an owned memory stream; XML text two upper-case hex digits per byte.
class TNvStreamProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvStreamProperty)
public:
    TNvStreamProperty(TNvObject* owner, const char* name);
    ~TNvStreamProperty() override;
    int GetSize() const override;
    // The bytes (a QByteArray); empty when null, never null itself.
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    Variant GetXMLValue() const override;
    void SetXMLText(const Variant& value) override;
    // The stream, created when missing.
    QBuffer& GetStream();
    // Copies the whole source, rewinds, clears the null state.
    void SetStream(QIODevice& source);
    QByteArray Bytes() const;
    QString GetBytesText() const { return StreamToHex(Bytes()); }
    void SetBytesText(const QString& text);
    static QString StreamToHex(const QByteArray& bytes);
    // Decodes pairs of hex digits up to the first pair that is not one.
    static QByteArray HexToStream(const QString& text);

private:
    void StoreBytes(const QByteArray& bytes);
    std::unique_ptr<QBuffer> FStream;
};

// ------------------------------------------------------------------ strings

class TNvCustomStringProperty : public TNvObjectProperty {
    NV_PROPERTY_CLASS(TNvCustomStringProperty)
public:
    using TNvObjectProperty::TNvObjectProperty;
    Variant GetValue() const override;
    void SetValue(const Variant& value) override;
    virtual QString GetText() const { return FValue; }
    // Stores at most GetSize() characters and clears the null state.
    virtual void SetText(const QString& text);

protected:
    const QString& StoredText() const { return FValue; }

private:
    QString FValue;
};

#define NV_STRING_PROPERTY(Cls, Base, Size)                 \
    class Cls : public Base {                               \
        NV_PROPERTY_CLASS(Cls)                              \
    public:                                                 \
        using Base::Base;                                   \
        int GetSize() const override { return Size; }      \
    };

NV_STRING_PROPERTY(TNvStringProperty, TNvCustomStringProperty, 20)
NV_STRING_PROPERTY(TNvCharProperty, TNvCustomStringProperty, 1)
NV_STRING_PROPERTY(TNvPercentageProperty, TNvCustomStringProperty, 20)
NV_STRING_PROPERTY(TNvMemoProperty, TNvCustomStringProperty, 240)
NV_STRING_PROPERTY(TNvVarchar2Property, TNvCustomStringProperty, 2)
NV_STRING_PROPERTY(TNvVarchar3Property, TNvCustomStringProperty, 3)
NV_STRING_PROPERTY(TNvVarchar5Property, TNvCustomStringProperty, 5)
NV_STRING_PROPERTY(TNvVarchar7Property, TNvCustomStringProperty, 7)
NV_STRING_PROPERTY(TNvVarchar10Property, TNvCustomStringProperty, 10)
NV_STRING_PROPERTY(TNvVarchar20Property, TNvCustomStringProperty, 20)
NV_STRING_PROPERTY(TNvVarchar30Property, TNvCustomStringProperty, 30)
NV_STRING_PROPERTY(TNvVarchar35Property, TNvCustomStringProperty, 35)
NV_STRING_PROPERTY(TNvVarchar40Property, TNvCustomStringProperty, 40)
NV_STRING_PROPERTY(TNvVarchar50Property, TNvCustomStringProperty, 50)
NV_STRING_PROPERTY(TNvVarchar60Property, TNvCustomStringProperty, 60)
NV_STRING_PROPERTY(TNvVarchar80Property, TNvCustomStringProperty, 80)
NV_STRING_PROPERTY(TNvVarchar100Property, TNvCustomStringProperty, 100)
NV_STRING_PROPERTY(TNvVarchar120Property, TNvCustomStringProperty, 120)
NV_STRING_PROPERTY(TNvVarchar125Property, TNvCustomStringProperty, 125)
NV_STRING_PROPERTY(TNvVarchar240Property, TNvCustomStringProperty, 240)
NV_STRING_PROPERTY(TNvVarchar256Property, TNvCustomStringProperty, 256)
NV_STRING_PROPERTY(TNvVarchar300Property, TNvCustomStringProperty, 300)
NV_STRING_PROPERTY(TNvVarchar500Property, TNvCustomStringProperty, 500)
NV_STRING_PROPERTY(TNvVarchar2000Property, TNvCustomStringProperty, 2000)
NV_STRING_PROPERTY(TNvVarchar2020Property, TNvCustomStringProperty, 2020)
NV_STRING_PROPERTY(TNvVarchar2100Property, TNvCustomStringProperty, 2100)
NV_STRING_PROPERTY(TNvVarchar2150Property, TNvCustomStringProperty, 2150)
NV_STRING_PROPERTY(TNvName40Property, TNvVarchar40Property, 40)

class TNvLookupProperty;

// A number typed by the user (account, department, project, person) that is checked against
// its master table and stored as the referenced record's id in IDProperty.
class TNvNumberValidationProperty : public TNvStringProperty {
    NV_PROPERTY_CLASS(TNvNumberValidationProperty)
public:
    using TNvStringProperty::TNvStringProperty;
    Variant GetValue() const override;
    QString GetText() const override;
    void SetText(const QString& text) override;

    TNvLookupProperty* IDProperty() const { return FIDProperty; }
    void SetIDProperty(TNvLookupProperty* p) { FIDProperty = p; }
    const QString& Number() const { return FNumber; }
    const QString& KindCaption() const { return FKindCaption; }

protected:
    // Raises the not-found, suspended and parent messages.
    virtual void Validate();
    virtual QString GetNumberFromLookup() const = 0;
    // Fills Found, Suspended, IsParent and FoundID for Number().
    virtual void LookupNumber() = 0;
    virtual void SetKindCaption() = 0;

    void SetKindCaptionText(const QString& v) { FKindCaption = v; }
    bool FSuspended = false, FFound = false, FIsParent = false;
    int32_t FFoundID = 0;

private:
    void AssertIDProperty() const;
    TNvLookupProperty* FIDProperty = nullptr;
    QString FNumber;
    QString FKindCaption;
};

namespace nvprop {
// Conversions of variants to the typed values; EConvertError for values that do not convert.
// Texts read and written in the settings' decimal separator and date format; the forms
// without settings use the program-wide ones (FormatSettings()).
int64_t VariantToInt64(const Variant& v, const char* typeName);
Currency VariantToCurrency(const Variant& v, const TFormatSettings& settings);
Currency VariantToCurrency(const Variant& v);
TDateTime VariantToDate(const Variant& v, const TFormatSettings& settings);
TDateTime VariantToDate(const Variant& v);
QString VariantToText(const Variant& v, const TFormatSettings& settings);
QString VariantToText(const Variant& v);
// A decimal number with "." rounded to four decimals, ties to even.
bool TryParseCurrencyText(const QString& text, Currency& out);
// YYYY-MM-DD (optionally followed by a time and zone).
bool TryParseXMLDate(const QString& text, TDateTime& out);
// DD/MM/YYYY with "/".
bool TryParseDMYDate(const QString& text, TDateTime& out, const TFormatSettings& settings);
bool TryParseDMYDate(const QString& text, TDateTime& out);
} // namespace nvprop
