// The page store and the packed form of its pages.
//
// A packed page is its items one after another:
//   a head byte: the kind (bits 0-2), the text (bits 3-4: none, Latin-1, UTF-16), the drill tag
//     (bits 5-6: none, the one of the item before that had one, a new one), a value (bit 7);
//   a bounds byte: the look is the one of the item before (bit 0); left, width and height are
//     those of the item before of the same look (bits 1-3); the top is that of the item before
//     (bit 4), or of the one before of the same look (bit 5);
//   then the look's number when new, each bound not left out (a double, as it was), the text,
//   the tag and the value.
// Looks are numbered in the store (a report has few); tags and texts are in the page. Values of
// the kinds the engine writes (numbers, amounts, dates) are written out; any other is kept
// beside the bytes as it is.
#include "report/PreparedPages.h"

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <malloc.h>

#include <cstring>

// A slot is in one of three states: new or changed (Unpacked and Changed, items only), read
// (Unpacked but not Changed, items and bytes both hold good), or packed (neither flag, bytes
// only). Changed without Unpacked must not arise, since no form would then hold the page; Pack
// keeps to this by writing the bytes before it drops the items.
struct TfrxPreparedPages::TSlot {
    TfrxPreparedPage Page;          // paper always; the items while unpacked
    QByteArray Packed;              // the items packed (valid unless Changed)
    std::vector<QVariant> Values;   // values the packing does not write out
    // Set by Pack, and the only record of how many items to read back: the bytes carry neither a
    // count nor an end mark.
    int Items = 0;                  // items of the page
    bool Unpacked = true;           // Page.Items hold the items
    bool Changed = true;            // Page.Items may differ from Packed (Packed is not valid)
};

// A look's number is its place in Styles, and packed pages hold nothing else of it. So entries are
// only added: taking one out or moving it would give packed pages the wrong looks.
struct TfrxPreparedPages::TTables {
    std::vector<std::shared_ptr<const TfrxItemStyle>> Styles;
    // Keyed by address, so two equal looks held in different objects get two numbers. Styles
    // shares ownership of each look, which keeps an address from being freed and used again for
    // another look while it is a key here.
    QHash<const TfrxItemStyle*, int> StyleIndex;

    int StyleNumber(const std::shared_ptr<const TfrxItemStyle>& style)
    {
        const auto it = StyleIndex.constFind(style.get());
        if (it != StyleIndex.constEnd())
            return *it;
        const int n = int(Styles.size());
        Styles.push_back(style);
        StyleIndex.insert(style.get(), n);
        return n;
    }
};

namespace preparedpackdetail {

enum : unsigned char {
    TextNone = 0,
    TextLatin1 = 1,
    TextUtf16 = 2,
    TagNone = 0,
    TagSame = 1,
    TagNew = 2,
};

enum : unsigned char {
    SameStyle = 1,
    SameLeft = 2,
    SameWidth = 4,
    SameHeight = 8,
    TopOfPrevious = 16,
    TopOfStyle = 32,
};

// An item without a value clears bit 7 of its head byte and writes no kind, so an invalid QVariant
// needs no number here.
enum : unsigned char {
    ValueDouble = 1,
    ValueLongLong = 2,
    ValueInt = 3,
    ValueCurrency = 4,
    ValueDate = 5,
    ValueBool = 6,
    ValueKept = 7,
};

// Appends to an array it does not own; the array must outlive the writer.
class TWriter {
public:
    explicit TWriter(QByteArray& out) : FOut(out) {}
    void Byte(unsigned char b) { FOut.append(char(b)); }
    // Writes seven bits a byte, lowest first, with the high bit set while more follow. A number
    // below 128 takes one byte; 300 becomes AC 02 (300 & 7F = 2C, with 80 added, then 300 >> 7 =
    // 2).
    void Count(quint64 v)
    {
        while (v >= 0x80) {
            FOut.append(char((v & 0x7f) | 0x80));
            v >>= 7;
        }
        FOut.append(char(v));
    }
    void Raw(const void* data, size_t n) { FOut.append(static_cast<const char*>(data), qsizetype(n)); }
    // The bytes go out in the machine's own order and are read back the same way, so the packed
    // form is meant for memory and not for exchange between machines.
    void Double(double v) { Raw(&v, sizeof v); }
    void Int64(qint64 v) { Raw(&v, sizeof v); }

private:
    QByteArray& FOut;
};

// Walks the bytes by plain pointers, so the array must stay alive and unchanged while the reader
// is used. Reads pass through Need, which throws when too few bytes are left.
class TReader {
public:
    explicit TReader(const QByteArray& in) : FAt(in.constData()), FEnd(in.constData() + in.size()) {}
    unsigned char Byte()
    {
        Need(1);
        return static_cast<unsigned char>(*FAt++);
    }
    quint64 Count()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char b = Byte();
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    // The pointer leads into the packed array itself and may lie at any address, aligned or not.
    // That is why numbers are copied out of it with memcpy and not read through a cast pointer.
    const char* Raw(size_t n)
    {
        Need(n);
        const char* at = FAt;
        FAt += n;
        return at;
    }
    double Double()
    {
        double v;
        std::memcpy(&v, Raw(sizeof v), sizeof v);
        return v;
    }
    qint64 Int64()
    {
        qint64 v;
        std::memcpy(&v, Raw(sizeof v), sizeof v);
        return v;
    }

private:
    void Need(size_t n) const
    {
        if (size_t(FEnd - FAt) < n)
            throw EAssertionFailed(QStringLiteral("A packed prepared page ends too early"));
    }
    const char* FAt;
    const char* FEnd;
};

bool IsLatin1(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

// A text: its kind in the head byte, then its length and its characters.
unsigned char TextKind(const QString& s) { return s.isEmpty() ? TextNone : IsLatin1(s) ? TextLatin1 : TextUtf16; }

// The kind must be the one TextKind gave for the same text, because the reader learns it from
// elsewhere: the head byte for an item's text, a byte of its own for a tag. The length counts
// characters, not bytes: ten Latin-1 characters take 11 bytes in all, but a single one above
// U+00FF, such as the euro sign, turns the whole text to UTF-16 and makes it 21.
void WriteText(TWriter& w, const QString& s, unsigned char kind)
{
    if (kind == TextNone)
        return;
    w.Count(quint64(s.size()));
    if (kind == TextLatin1) {
        const qsizetype n = s.size();
        QByteArray bytes(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            bytes[i] = char(s[i].unicode());
        w.Raw(bytes.constData(), size_t(n));
    } else {
        w.Raw(s.constData(), size_t(s.size()) * sizeof(QChar));
    }
}

// A text that was empty comes back as a null QString, which compares equal to an empty one.
QString ReadText(TReader& r, unsigned char kind)
{
    if (kind == TextNone)
        return QString();
    const qsizetype n = qsizetype(r.Count());
    if (kind == TextLatin1)
        return QString::fromLatin1(r.Raw(size_t(n)), n);
    QString s(n, Qt::Uninitialized);
    std::memcpy(s.data(), r.Raw(size_t(n) * sizeof(QChar)), size_t(n) * sizeof(QChar));
    return s;
}

// The exact type is tested, not whether the value could be converted, so that ReadValue can give
// back a QVariant of the same type. An int is widened to 64 bits, and its own kind byte lets it
// return as an int.
void WriteValue(TWriter& w, const QVariant& v, std::vector<QVariant>& kept)
{
    const int type = v.typeId();
    if (type == QMetaType::Double) {
        w.Byte(ValueDouble);
        w.Double(v.toDouble());
    } else if (type == QMetaType::LongLong) {
        w.Byte(ValueLongLong);
        w.Int64(v.toLongLong());
    } else if (type == QMetaType::Int) {
        w.Byte(ValueInt);
        w.Int64(v.toInt());
    } else if (type == QMetaType::fromType<Currency>().id()) {
        w.Byte(ValueCurrency);
        w.Int64(v.value<Currency>().Raw());
    } else if (type == QMetaType::fromType<TDateTime>().id()) {
        w.Byte(ValueDate);
        w.Double(v.value<TDateTime>().Value());
    } else if (type == QMetaType::Bool) {
        w.Byte(ValueBool);
        w.Byte(v.toBool() ? 1 : 0);
    } else {
        w.Byte(ValueKept);
        // The value's place is written before it is added, so the first kept value is number 0.
        // Bytes and kept values belong together: copying or dropping one without the other breaks
        // the page.
        w.Count(kept.size());
        kept.push_back(v);
    }
}

QVariant ReadValue(TReader& r, const std::vector<QVariant>& kept)
{
    switch (r.Byte()) {
    case ValueDouble: return r.Double();
    case ValueLongLong: return qlonglong(r.Int64());
    case ValueInt: return int(r.Int64());
    case ValueCurrency: return QVariant::fromValue(Currency::FromRaw(r.Int64()));
    case ValueDate: return QVariant::fromValue(TDateTime(r.Double()));
    case ValueBool: return r.Byte() != 0;
    case ValueKept: {
        const quint64 i = r.Count();
        if (i >= kept.size())
            throw EAssertionFailed(QStringLiteral("A packed prepared page names a value it does not keep"));
        return kept[size_t(i)];
    }
    }
    throw EAssertionFailed(QStringLiteral("A packed prepared page holds a value of no known kind"));
}

// Equal as the bytes of a double (a bound left out must come back exactly as it was).
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each item is written as its difference from what came before, so the state kept here (last
// bounds of each look, previous look and top, last tag) must change exactly as it does in
// UnpackItems. A change to the order or the conditions in one must be made in the other.
void PackItems(const std::vector<TfrxPreparedItem>& items, TfrxPreparedPages::TTables& tables, QByteArray& out,
               std::vector<QVariant>& kept)
{
    out.clear();
    kept.clear();
    TWriter w(out);
    // Cells of a table column usually share a look, left, width and height, so the last bounds are
    // kept per look and not just for the previous item.
    QHash<int, QRectF> lastOfStyle;
    int previousStyle = -1;
    double previousTop = 0;
    bool hasPrevious = false;
    // Points into the items, which do not change during the loop. It passes over items without a
    // tag: with tags A, none, A the third item still writes TagSame.
    const QString* lastTag = nullptr;
    for (const TfrxPreparedItem& it : items) {
        const int style = tables.StyleNumber(it.Style);
        const unsigned char text = TextKind(it.Text);
        unsigned char tag = TagNone;
        if (!it.TagStr.isEmpty())
            tag = lastTag && (lastTag->constData() == it.TagStr.constData() || *lastTag == it.TagStr) ? TagSame : TagNew;
        const bool value = it.Value.isValid();
        // For example kind 0 with a Latin-1 text, a new tag and a value gives 0 + (1 << 3) + (2 <<
        // 5) + 128 = 200.
        w.Byte(static_cast<unsigned char>(int(it.Kind) | (text << 3) | (tag << 5) | (value ? 0x80 : 0)));

        const double left = it.Bounds.x(), top = it.Bounds.y(), width = it.Bounds.width(), height = it.Bounds.height();
        unsigned char bounds = 0;
        const auto last = lastOfStyle.constFind(style);
        const bool hasLast = last != lastOfStyle.constEnd();
        if (hasPrevious && style == previousStyle)
            bounds |= SameStyle;
        // Same compares bits, so 0.0 and -0.0 count as different and the sign survives, while a
        // NaN matches an identical NaN, which == would not.
        if (hasLast && Same(last->x(), left))
            bounds |= SameLeft;
        if (hasLast && Same(last->width(), width))
            bounds |= SameWidth;
        if (hasLast && Same(last->height(), height))
            bounds |= SameHeight;
        // At most one of the two top flags is set, the previous item's top being tried first. A
        // cell in the row just begun, with its look last used at the same left and size in the row
        // above, gets 2 + 4 + 8 + 16 = 30 and writes no double at all.
        if (hasPrevious && Same(previousTop, top))
            bounds |= TopOfPrevious;
        else if (hasLast && Same(last->y(), top))
            bounds |= TopOfStyle;
        w.Byte(bounds);
        if (!(bounds & SameStyle))
            w.Count(quint64(style));
        if (!(bounds & SameLeft))
            w.Double(left);
        if (!(bounds & (TopOfPrevious | TopOfStyle)))
            w.Double(top);
        if (!(bounds & SameWidth))
            w.Double(width);
        if (!(bounds & SameHeight))
            w.Double(height);
        WriteText(w, it.Text, text);
        if (tag == TagNew) {
            const unsigned char kind = TextKind(it.TagStr);
            w.Byte(kind);
            WriteText(w, it.TagStr, kind);
        }
        if (!it.TagStr.isEmpty())
            lastTag = &it.TagStr;
        if (value)
            WriteValue(w, it.Value, kept);

        // Updated after the item is written, so that an item is never compared with itself.
        lastOfStyle.insert(style, it.Bounds);
        previousStyle = style;
        previousTop = top;
        hasPrevious = true;
    }
    // Packed pages may be held for long, so the spare room left by growing is given back.
    out.squeeze();
    kept.shrink_to_fit();
}

// The items are cleared first, so a call that threw halfway can be made again. Throws
// EAssertionFailed on bytes that end early or name a kind, look or kept value that does not exist.
void UnpackItems(const QByteArray& in, int count, const TfrxPreparedPages::TTables& tables, const std::vector<QVariant>& kept,
                 std::vector<TfrxPreparedItem>& items)
{
    items.clear();
    items.reserve(size_t(count));
    TReader r(in);
    QHash<int, QRectF> lastOfStyle;
    int previousStyle = -1;
    double previousTop = 0;
    QString lastTag;
    for (int n = 0; n < count; ++n) {
        TfrxPreparedItem it;
        const unsigned char head = r.Byte();
        const int kind = head & 7;
        if (kind > int(TfrxItemKind::Diamond))
            throw EAssertionFailed(QStringLiteral("A packed prepared page holds an item of no known kind"));
        it.Kind = TfrxItemKind(kind);
        const unsigned char bounds = r.Byte();
        // If the first item claimed the look of the one before, previousStyle would still be -1,
        // and the check below turns that into an error.
        const int style = (bounds & SameStyle) ? previousStyle : int(r.Count());
        if (style < 0 || size_t(style) >= tables.Styles.size())
            throw EAssertionFailed(QStringLiteral("A packed prepared page names a look it does not have"));
        const QRectF last = lastOfStyle.value(style);
        // The bounds are read in statements of their own, in the order they were written. Read
        // inside the QRectF call, their order would be up to the compiler.
        const double left = (bounds & SameLeft) ? last.x() : r.Double();
        const double top = (bounds & TopOfPrevious) ? previousTop : (bounds & TopOfStyle) ? last.y() : r.Double();
        const double width = (bounds & SameWidth) ? last.width() : r.Double();
        const double height = (bounds & SameHeight) ? last.height() : r.Double();
        it.Bounds = QRectF(left, top, width, height);
        // The look is shared with the table, not copied.
        it.Style = tables.Styles[size_t(style)];
        it.Text = ReadText(r, (head >> 3) & 3);
        switch ((head >> 5) & 3) {
        case TagSame: it.TagStr = lastTag; break;
        case TagNew: {
            const unsigned char tagKind = r.Byte();
            // The tag read here is kept for the TagSame items that follow; they share its
            // characters.
            lastTag = ReadText(r, tagKind);
            it.TagStr = lastTag;
            break;
        }
        default: break;
        }
        if (head & 0x80)
            it.Value = ReadValue(r, kept);
        lastOfStyle.insert(style, it.Bounds);
        previousStyle = style;
        previousTop = top;
        items.push_back(std::move(it));
    }
}

// An estimate for HeldBytes. The local copy adds one reference, which is taken off again: a block
// used by three items shows four, so each item counts a third. A text without a heap block of its
// own, such as a literal, counts nothing.
size_t StringHeap(const QString& s)
{
    // A text shared with others counts its share of the block (the copy here aside).
    QString copy = s;
    QArrayDataPointer<char16_t>& d = copy.data_ptr();
    if (!d.d_ptr())
        return 0;
    const int shares = std::max(1, int(d.d_ptr()->ref_.loadRelaxed()) - 1);
    return (sizeof(QArrayData) + size_t(d.constAllocatedCapacity()) * sizeof(char16_t)) / size_t(shares);
}

} // namespace preparedpackdetail

using namespace preparedpackdetail;

TfrxPreparedPages::TfrxPreparedPages() : FTables(std::make_unique<TTables>()) {}

TfrxPreparedPages::~TfrxPreparedPages()
{
    const bool large = FSlots.size() > 64;
    FSlots.clear();
    FTables.reset();
    // What a long report held goes back to the system now, not when the heap next shrinks.
    if (large)
        malloc_trim(0);
}

// The looks are shared and keep their numbers, so the packed bytes can be copied as they are,
// without unpacking a page.
TfrxPreparedPages::TfrxPreparedPages(const TfrxPreparedPages& other) : FTables(std::make_unique<TTables>(*other.FTables))
{
    FSlots.reserve(other.FSlots.size());
    for (const auto& s : other.FSlots)
        FSlots.push_back(std::make_unique<TSlot>(*s));
}

TfrxPreparedPages& TfrxPreparedPages::operator=(const TfrxPreparedPages& other)
{
    // The copy is made in full before anything here is replaced, so a failure while copying leaves
    // this store as it was.
    if (this != &other) {
        TfrxPreparedPages copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TfrxPreparedPages::TfrxPreparedPages(TfrxPreparedPages&& other) noexcept
    : FSlots(std::move(other.FSlots)), FTables(std::move(other.FTables))
{
    // The emptied store gets new tables, because the methods use FTables without testing it.
    other.FTables = std::make_unique<TTables>();
}

TfrxPreparedPages& TfrxPreparedPages::operator=(TfrxPreparedPages&& other) noexcept
{
    if (this != &other) {
        FSlots = std::move(other.FSlots);
        // Swapped and not moved, so that the other store also keeps tables to work with.
        std::swap(FTables, other.FTables);
        other.FSlots.clear();
    }
    return *this;
}

void TfrxPreparedPages::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EAssertionFailed(QStringLiteral("Prepared page index %1 out of range (%2 pages)").arg(index).arg(Count()));
}

// Const, yet it fills the slot: the slots are reached through pointers, and what the page says
// does not change. The packed bytes stay valid, so ReleaseUnpacked can drop the items again
// without packing.
TfrxPreparedPages::TSlot& TfrxPreparedPages::Unpacked(int index) const
{
    CheckIndex(index);
    TSlot& s = *FSlots[size_t(index)];
    if (!s.Unpacked) {
        UnpackItems(s.Packed, s.Items, *FTables, s.Values, s.Page.Items);
        s.Unpacked = true;
    }
    return s;
}

// Counts as a change even when the caller only reads, and costs a new packing later; use the const
// overload for reading. Do not write items through a reference kept across Pack: the next
// unpacking clears them and fills in what was packed.
TfrxPreparedPage& TfrxPreparedPages::Page(int index)
{
    TSlot& s = Unpacked(index);
    // The caller may change the items: the packed bytes no longer count.
    if (!s.Changed) {
        s.Changed = true;
        s.Packed = QByteArray();
        std::vector<QVariant>().swap(s.Values);
    }
    return s.Page;
}

const TfrxPreparedPage& TfrxPreparedPages::Page(int index) const { return Unpacked(index).Page; }

// Leaves the slot as it was: a packed page is unpacked into the copy only.
TfrxPreparedPage TfrxPreparedPages::PageCopy(int index) const
{
    CheckIndex(index);
    const TSlot& s = *FSlots[size_t(index)];
    if (s.Unpacked)
        return s.Page;
    TfrxPreparedPage page = s.Page.EmptyCopy();
    UnpackItems(s.Packed, s.Items, *FTables, s.Values, page.Items);
    return page;
}

TfrxPreparedPage TfrxPreparedPages::PaperOf(int index) const
{
    CheckIndex(index);
    return FSlots[size_t(index)]->Page.EmptyCopy();
}

// For the paper alone. The page is neither unpacked nor marked as changed, so changes to its items
// made this way would be lost when they are dropped or unpacked again.
TfrxPreparedPage& TfrxPreparedPages::PaperToChange(int index)
{
    CheckIndex(index);
    return FSlots[size_t(index)]->Page;
}

int TfrxPreparedPages::ItemCount(int index) const
{
    CheckIndex(index);
    const TSlot& s = *FSlots[size_t(index)];
    return s.Unpacked ? int(s.Page.Items.size()) : s.Items;
}

// The new slot starts unpacked and changed, so the first Pack writes its bytes. Slots are held by
// pointer, so the reference returned stays good when more pages are added.
TfrxPreparedPage& TfrxPreparedPages::AddPage(TfrxPreparedPage page)
{
    auto slot = std::make_unique<TSlot>();
    slot->Page = std::move(page);
    FSlots.push_back(std::move(slot));
    return FSlots.back()->Page;
}

// An index outside the store is brought into range instead of refused: with three pages, 7 adds at
// the end and -2 inserts at the front.
TfrxPreparedPage& TfrxPreparedPages::InsertPage(int index, TfrxPreparedPage page)
{
    if (index >= Count())
        return AddPage(std::move(page));
    if (index < 0)
        index = 0;
    auto slot = std::make_unique<TSlot>();
    slot->Page = std::move(page);
    auto it = FSlots.insert(FSlots.begin() + index, std::move(slot));
    return (*it)->Page;
}

TfrxPreparedPage& TfrxPreparedPages::InsertEmptyPage(int index, int modelIndex)
{
    return InsertPage(index, PaperOf(modelIndex));
}

// The page is copied before the insertion, so index counts the pages as they stood. A negative
// position adds at the end, unlike InsertPage, where it means the front.
TfrxPreparedPage& TfrxPreparedPages::ClonePage(int index, int position)
{
    TfrxPreparedPage copy = PageCopy(index);
    if (position < 0)
        return AddPage(std::move(copy));
    return InsertPage(position, std::move(copy));
}

// The looks of the page stay in the tables, since the numbers in other packed pages depend on
// their places.
void TfrxPreparedPages::DeletePage(int index)
{
    CheckIndex(index);
    FSlots.erase(FSlots.begin() + index);
}

void TfrxPreparedPages::Clear()
{
    const bool large = FSlots.size() > 64;
    FSlots.clear();
    // Numbering may start afresh only because no packed page is left to use the old numbers.
    FTables = std::make_unique<TTables>();
    if (large)
        malloc_trim(0);
}

void TfrxPreparedPages::Pack(int index)
{
    CheckIndex(index);
    TSlot& s = *FSlots[size_t(index)];
    // A page that was only read still has valid bytes and skips this step; just its items are
    // dropped.
    if (s.Changed) {
        PackItems(s.Page.Items, *FTables, s.Packed, s.Values);
        s.Items = int(s.Page.Items.size());
        s.Changed = false;
    }
    if (s.Unpacked) {
        // Swapping with an empty vector frees the memory, which clear() would keep.
        std::vector<TfrxPreparedItem>().swap(s.Page.Items);
        s.Unpacked = false;
    }
}

void TfrxPreparedPages::PackAll()
{
    for (int i = 0; i < Count(); ++i)
        Pack(i);
}

// Both ends are kept: with 3 and 5, pages 3, 4 and 5 stay. A changed page stays wherever it lies,
// because its items exist nowhere else; with keepLast below keepFirst no page is spared for its
// place.
void TfrxPreparedPages::ReleaseUnpacked(int keepFirst, int keepLast) const
{
    for (int i = 0; i < Count(); ++i) {
        TSlot& s = *FSlots[size_t(i)];
        if (s.Unpacked && !s.Changed && (i < keepFirst || i > keepLast)) {
            std::vector<TfrxPreparedItem>().swap(s.Page.Items);
            s.Unpacked = false;
        }
    }
}

// An estimate: kept values count by the size of a QVariant, without what they may hold elsewhere.
size_t TfrxPreparedPages::HeldBytes() const
{
    size_t n = FSlots.capacity() * sizeof(void*);
    for (const auto& s : FSlots) {
        n += sizeof(TSlot) + size_t(s->Packed.capacity()) + s->Values.capacity() * sizeof(QVariant);
        n += s->Page.Items.capacity() * sizeof(TfrxPreparedItem);
        for (const TfrxPreparedItem& it : s->Page.Items)
            n += StringHeap(it.Text) + StringHeap(it.TagStr);
    }
    n += FTables->Styles.capacity() * sizeof(std::shared_ptr<const TfrxItemStyle>)
        + FTables->Styles.size() * (sizeof(TfrxItemStyle) + 32);
    return n;
}

// Compares the contents, not the packed bytes: the same page can have other look numbers in
// another store. One page of each store is unpacked at a time, into copies.
bool TfrxPreparedPages::operator==(const TfrxPreparedPages& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!(PageCopy(i) == other.PageCopy(i)))
            return false;
    return true;
}

void TfrxPreparedPages::Replace(std::vector<TfrxPreparedPage> pages)
{
    Clear();
    FSlots.reserve(pages.size());
    // Each page is packed as soon as it is moved in, so the unpacked items shrink away as the
    // packed ones grow.
    for (TfrxPreparedPage& p : pages) {
        AddPage(std::move(p));
        Pack(Count() - 1);
    }
}
