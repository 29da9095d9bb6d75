/*
 * Turns method calls into D-Bus bytes and received bytes back into messages. AppendMethodCall
 * writes header, fields and string arguments through Writer, then fills in the two lengths it
 * could not know earlier. ParseMessage is meant for a growing buffer: it asks for more until a
 * whole message is there, then reports how many bytes to drop. FirstString and VariantBoolean
 * decode the body of a parsed message, in the byte order its header gave.
 */
#include "DBusWire.h"

#include <bit>
#include <cstring>

namespace formkit::dbus {

namespace {

// Header field codes as D-Bus numbers them; a code not listed here is read past, not refused.
enum HeaderField : uint8_t {
    fieldPath = 1,
    fieldInterface = 2,
    fieldMember = 3,
    fieldReplySerial = 5,
    fieldDestination = 6,
    fieldSignature = 8,
};
// Asks the bus not to start a service for the destination when nobody owns that name.
constexpr uint8_t flagNoAutoStart = 0x2;
// Four single bytes, then three 32-bit numbers: body length, serial and length of the header
// fields.
constexpr size_t fixedHeaderSize = 16;

// Writes with the alignment D-Bus counts from the start of the message.
class Writer {
public:
    // Remembers where this message begins, so several can be appended to one string and each still
    // aligns from its own start.
    Writer(std::string& out)
        : out_(out)
        , start_(out.size())
    {
    }
    void Align(size_t to)
    {
        while ((out_.size() - start_) % to)
            out_.push_back('\0');
    }
    void Byte(uint8_t value) { out_.push_back(char(value)); }
    void Uint32(uint32_t value)
    {
        Align(4);
        // Lowest byte first, which has to agree with the 'l' that opens each message written here.
        for (int shift = 0; shift < 32; shift += 8)
            Byte(uint8_t(value >> shift));
    }
    // Overwrites four bytes already written, so the offset has to be that of an earlier
    // placeholder.
    void SetUint32At(size_t offset, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out_[start_ + offset + size_t(i)] = char(value >> (8 * i));
    }
    void String(std::string_view text)
    {
        // The length leaves out the closing nul, as D-Bus wants.
        Uint32(uint32_t(text.size()));
        out_.append(text);
        Byte(0);
    }
    void Signature(std::string_view signature)
    {
        // Unlike a string's, this length is one byte and needs no alignment.
        Byte(uint8_t(signature.size()));
        out_.append(signature);
        Byte(0);
    }
    void Field(HeaderField field, char type, std::string_view value)
    {
        // Each field is a struct, which D-Bus starts on a multiple of 8, and its value is a
        // variant, hence the one-letter signature before it.
        Align(8);
        Byte(field);
        Signature(std::string_view(&type, 1));
        if (type == 'g')
            Signature(value);
        else
            String(value);
    }
    size_t Size() const { return out_.size() - start_; }

private:
    std::string& out_;
    size_t start_;
};

// Reads with the same alignment, every step checked against the end.
class Reader {
public:
    Reader(std::string_view bytes, bool bigEndian, size_t position = 0)
        : bytes_(bytes)
        , bigEndian_(bigEndian)
        , position_(position)
    {
    }
    bool Align(size_t to)
    {
        // Rounds up to the next multiple: position 13 aligned to 4 becomes 16. On failure the
        // position stays where it was.
        const size_t aligned = (position_ + to - 1) / to * to;
        if (aligned > bytes_.size())
            return false;
        position_ = aligned;
        return true;
    }
    std::optional<uint8_t> Byte()
    {
        if (position_ >= bytes_.size())
            return std::nullopt;
        return uint8_t(bytes_[position_++]);
    }
    std::optional<uint32_t> Uint32()
    {
        // Align leaves the position at or before the end, so the subtraction cannot wrap.
        if (!Align(4) || bytes_.size() - position_ < 4)
            return std::nullopt;
        uint32_t value = 0;
        std::memcpy(&value, bytes_.data() + position_, 4);
        position_ += 4;
        // True when message and machine differ in byte order: a big-endian message on a
        // little-endian machine, or the reverse.
        const bool swapped = bigEndian_ == (std::endian::native == std::endian::little);
        return swapped ? __builtin_bswap32(value) : value;
    }
    // Needs size + 1 bytes left, so "abc" takes 4. The size comes from the message, and comparing
    // it with what is left avoids a sum that could overflow.
    std::optional<std::string> Text(size_t size)
    {
        // The text, then the nul that ends it.
        if (bytes_.size() - position_ <= size || bytes_[position_ + size] != '\0')
            return std::nullopt;
        std::string text(bytes_.substr(position_, size));
        position_ += size + 1;
        return text;
    }
    std::optional<std::string> String()
    {
        const auto size = Uint32();
        return size ? Text(*size) : std::nullopt;
    }
    std::optional<std::string> Signature()
    {
        const auto size = Byte();
        return size ? Text(*size) : std::nullopt;
    }
    // Skips a value of a basic type, as header fields of kinds we do not know carry.
    bool Skip(char type)
    {
        switch (type) {
        case 'y':
            return Byte().has_value();
        case 'n':
        case 'q':
            return Align(2) && Advance(2);
        case 'b':
        case 'i':
        case 'u':
        case 'h':
            return Uint32().has_value();
        case 'x':
        case 't':
        case 'd':
            return Align(8) && Advance(8);
        case 's':
        case 'o':
            return String().has_value();
        case 'g':
            return Signature().has_value();
        // Arrays, structs and variants end here, which makes ParseMessage call the whole message
        // malformed.
        default:
            return false;
        }
    }
    size_t Position() const { return position_; }

private:
    bool Advance(size_t count)
    {
        if (bytes_.size() - position_ < count)
            return false;
        position_ += count;
        return true;
    }

    std::string_view bytes_;
    bool bigEndian_;
    size_t position_;
};

// The field's text where it is one we keep, else nullptr.
std::string* KeptText(Message& message, uint8_t code)
{
    switch (code) {
    case fieldPath:
        return &message.path;
    case fieldInterface:
        return &message.interface;
    case fieldMember:
        return &message.member;
    case fieldSignature:
        return &message.signature;
    default:
        return nullptr;
    }
}

// Expects the reader already aligned to 8. Returning false condemns the whole message, so a field
// that is merely unknown has to be skipped and still return true.
bool ReadField(Reader& reader, Message& message)
{
    const auto code = reader.Byte();
    const auto type = reader.Signature();
    if (!code || !type || type->size() != 1)
        return false;
    // Handled apart because it is the one field kept as a number; a type other than 'u' is an
    // error.
    if (*code == fieldReplySerial) {
        const auto serial = *type == "u" ? reader.Uint32() : std::nullopt;
        message.replySerial = serial.value_or(0);
        return serial.has_value();
    }
    std::string* kept = KeptText(message, *code);
    if (!kept)
        return reader.Skip((*type)[0]);
    auto value = *type == "g"          ? reader.Signature()
        : *type == "s" || *type == "o" ? reader.String()
                                       : std::nullopt;
    if (!value)
        return false;
    *kept = std::move(*value);
    return true;
}

} // namespace

void AppendMethodCall(std::string& out, uint32_t serial, const MethodCall& call)
{
    Writer writer(out);
    writer.Byte('l');
    writer.Byte(uint8_t(MessageType::MethodCall));
    writer.Byte(call.noAutoStart ? flagNoAutoStart : 0);
    writer.Byte(1);
    writer.Uint32(0); // the body's length, once it is written
    writer.Uint32(serial);
    writer.Uint32(0); // the header fields' length, likewise
    writer.Field(fieldPath, 'o', call.path);
    if (!call.interface.empty())
        writer.Field(fieldInterface, 's', call.interface);
    writer.Field(fieldMember, 's', call.member);
    if (!call.destination.empty())
        writer.Field(fieldDestination, 's', call.destination);
    // One 's' for each argument, so two arguments give "ss". Without arguments the field is left
    // out and the body stays empty.
    if (!call.arguments.empty())
        writer.Field(fieldSignature, 'g', std::string(call.arguments.size(), 's'));
    // Measured before the padding, which D-Bus does not count in this length. If the fields end at
    // offset 125, the length is 109, and three zeros then bring the body to 128.
    writer.SetUint32At(12, uint32_t(writer.Size() - fixedHeaderSize));
    writer.Align(8);
    const size_t bodyStart = writer.Size();
    for (const std::string_view argument : call.arguments)
        writer.String(argument);
    writer.SetUint32At(4, uint32_t(writer.Size() - bodyStart));
}

// Only Complete sets used and leaves message whole; after the other results message may be
// untouched or partly filled.
Parse ParseMessage(std::string_view bytes, size_t maxSize, Message& message, size_t& used)
{
    if (bytes.size() < fixedHeaderSize)
        return Parse::NeedMore;
    if ((bytes[0] != 'l' && bytes[0] != 'B') || bytes[3] != 1)
        return Parse::Malformed;
    message = {};
    message.bigEndian = bytes[0] == 'B';
    message.type = MessageType(bytes[1]);
    // Starts at 4, past the single-byte entries. The 12 bytes left hold exactly three numbers, so
    // none of the reads below comes back empty.
    Reader fixed(bytes.substr(0, fixedHeaderSize), message.bigEndian, 4);
    const uint32_t bodySize = *fixed.Uint32();
    message.serial = *fixed.Uint32();
    const uint32_t fieldsSize = *fixed.Uint32();
    // Summed in 64 bits, so lengths near the 32-bit limit cannot wrap to a small total. Fields of
    // 45 bytes end at 61, the body starts at 64, and a body of 10 makes a total of 74.
    const uint64_t fieldsEnd = fixedHeaderSize + uint64_t(fieldsSize);
    const uint64_t bodyStart = (fieldsEnd + 7) / 8 * 8;
    const uint64_t total = bodyStart + bodySize;
    // Tested before asking for more bytes, so a message announcing too much is refused from its
    // header instead of being buffered. D-Bus does not allow serial 0.
    if (total > maxSize || message.serial == 0)
        return Parse::Malformed;
    if (bytes.size() < total)
        return Parse::NeedMore;

    // The view starts at the message's first byte to keep alignment right and stops at fieldsEnd,
    // so no field can read on into the padding or body.
    Reader fields(bytes.substr(0, size_t(fieldsEnd)), message.bigEndian, fixedHeaderSize);
    while (fields.Position() < fieldsEnd)
        if (!fields.Align(8) || !ReadField(fields, message))
            return Parse::Malformed;
    message.body = bytes.substr(size_t(bodyStart), bodySize);
    used = size_t(total);
    return Parse::Complete;
}

std::optional<std::string> FirstString(const Message& message)
{
    // Only the first type matters; further values in the body are ignored.
    if (message.signature.empty() || message.signature[0] != 's')
        return std::nullopt;
    return Reader(message.body, message.bigEndian).String();
}

std::optional<bool> VariantBoolean(const Message& message)
{
    if (message.signature != "v")
        return std::nullopt;
    // A body starts on a multiple of 8, so counting from its own start gives the same alignment as
    // counting from the message's.
    Reader reader(message.body, message.bigEndian);
    // The variant names its own type first. In little-endian order, the bytes 1, 'b', 0, one of
    // padding, then 1, 0, 0, 0 read as true.
    const auto type = reader.Signature();
    const auto value = type == "b" ? reader.Uint32() : std::nullopt;
    // A D-Bus boolean is a 32-bit 0 or 1; another number gives no answer instead of counting as
    // true.
    if (!value || *value > 1)
        return std::nullopt;
    return *value == 1;
}

} // namespace formkit::dbus
