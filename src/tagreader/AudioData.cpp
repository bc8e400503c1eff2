#include "tagreader/AudioData.h"

#include "tagreader/Id3Tags.h"
#include "tagreader/TagText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr std::array<int, 16> BitRates{144, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 4> SampleRates{44100, 48000, 32000, 0};
constexpr int SamplesPerFrame = 1152;
constexpr int BytesPerKilobit = 125;
constexpr std::int64_t FrameHeaderSize = 4;
constexpr std::int64_t MaxFrameLength = 1441;

struct FrameHeader {
    int BitRate;
    int SampleRate;
    bool IsPadded;
    bool IsMono;

    // In bytes, with the header. Padding some frames makes up the fraction.
    double MeanLength() const { return MeanLength(BitRate); }
    double MeanLength(int bitRate) const
    {
        return static_cast<double>(SamplesPerFrame * BytesPerKilobit * bitRate) / SampleRate;
    }
    int Length() const { return static_cast<int>(MeanLength()) + IsPadded; }
};

bool IsLayer3Sync(std::string_view bytes)
{
    return ByteAt(bytes, 0) == 0xFF && (ByteAt(bytes, 1) & 0xFE) == 0xFA;
}

// Nothing unless the bytes begin with an MPEG-1 Layer III header whose rates are not reserved.
std::optional<FrameHeader> ParseFrameHeader(std::string_view bytes)
{
    const std::uint8_t rates = ByteAt(bytes, 2);
    const int bitRate = BitRates[rates >> 4];
    const int sampleRate = SampleRates[rates >> 2 & 3];
    if (std::ssize(bytes) < FrameHeaderSize || !IsLayer3Sync(bytes) || bitRate == 0 || sampleRate == 0)
        return std::nullopt;
    return FrameHeader{.BitRate = bitRate,
                       .SampleRate = sampleRate,
                       .IsPadded = (rates & 2) != 0,
                       .IsMono = ByteAt(bytes, 3) >> 6 == 3};
}

std::optional<FrameHeader> ReadFrameHeader(MediaFile& file, std::int64_t offset)
{
    return ParseFrameHeader(file.Read(offset, FrameHeaderSize));
}

// Passes over zero bytes, and over the older tags that some programs leave behind the one they write.
std::int64_t SkipPadding(MediaFile& file, std::int64_t offset)
{
    constexpr std::int64_t ChunkSize = 4096;
    constexpr int MaxChunks = 4096;
    for (int chunks = 0; chunks < MaxChunks; ++chunks) {
        if (const auto tag = ReadID3v2Header(file, offset)) {
            offset = tag->End;
            continue;
        }
        const std::string chunk = file.Read(offset, ChunkSize);
        const std::size_t zeros = std::min(chunk.find_first_not_of('\0'), chunk.size());
        if (zeros == 0)
            break;
        offset += static_cast<std::int64_t>(zeros);
    }
    return offset;
}

// A header that is not where one belongs might be chance, so it counts only when another follows its frame.
std::optional<std::int64_t> FindFrame(MediaFile& file, std::int64_t start, std::int64_t searchLength)
{
    // With the frame behind the last place searched, so that a search through junk reads the file once.
    const std::string bytes = file.Read(start, searchLength + MaxFrameLength + FrameHeaderSize);
    const std::string_view view(bytes);
    const std::string_view searched = view.substr(0, static_cast<std::size_t>(searchLength));
    for (std::size_t at = searched.find('\xFF'); at != searched.npos; at = searched.find('\xFF', at + 1)) {
        const auto header = ParseFrameHeader(view.substr(at));
        if (!header)
            continue;
        const auto next = ParseFrameHeader(view.substr(std::min(at + header->Length(), view.size())));
        if (next && next->SampleRate == header->SampleRate)
            return start + static_cast<std::int64_t>(at);
    }
    return std::nullopt;
}

std::optional<std::int64_t> FindFirstFrame(MediaFile& file, std::int64_t start)
{
    constexpr std::int64_t SearchLength = 16384;
    return ReadFrameHeader(file, start) ? start : FindFrame(file, start, SearchLength);
}

// Judged by samples from the first frame to the last. A stretch at another rate that lies between two
// samples shows too, since it puts the frames behind it out of step.
bool RateVaries(MediaFile& file, std::int64_t first, const FrameHeader& header, std::int64_t end)
{
    constexpr int Samples = 32;
    const std::int64_t span = end - first - 3 * MaxFrameLength;
    if (span <= 0)
        return false;
    for (int sample = 1; sample <= Samples; ++sample) {
        const auto frame = FindFrame(file, first + span * sample / Samples, MaxFrameLength);
        if (!frame)
            continue;
        const auto isInStep = [&](double length) {
            return std::abs(std::remainder(static_cast<double>(*frame - first), length)) < 2;
        };
        // Some encoders never pad.
        if (ReadFrameHeader(file, *frame).value_or(header).BitRate != header.BitRate ||
            !(isInStep(header.MeanLength()) || isInStep(std::floor(header.MeanLength()))))
            return true;
    }
    return false;
}

// Goes from header to header, and over whatever else lies between them.
std::int64_t CountFrames(MediaFile& file, std::int64_t offset, std::int64_t end)
{
    std::int64_t frames = 0;
    while (offset < end) {
        if (const auto header = ReadFrameHeader(file, offset)) {
            ++frames;
            offset += header->Length();
        } else {
            offset = FindFrame(file, offset + 1, MaxFrameLength).value_or(offset + MaxFrameLength);
        }
    }
    return frames;
}

// An encoder may fill the first frame with notes on the whole file instead of sound.
struct EncoderNotes {
    bool IsPresent = false;
    bool IsVariable = false;
    std::optional<std::int64_t> Frames; // Those of sound, when the notes give their number.
    std::optional<std::int64_t> Bytes;  // Of all frames, the notes' own among them, when the notes give it.
    // Samples that the encoder put before and after the sound to fill whole frames; a decoder drops them.
    std::int64_t Padding = 0;
};

// Behind the fields that the flags name, an encoder may describe itself. Those named here state, in two
// 12-bit numbers behind fixed fields of their own, how many samples they put before the sound and after it.
std::int64_t ReadPadding(std::string_view encoderTag)
{
    constexpr std::size_t PaddingAt = 21;
    constexpr int PaddingBits = 12;
    if (!encoderTag.starts_with("LAME") && !encoderTag.starts_with("Lavc"))
        return 0;
    const std::int64_t both = BigEndian(encoderTag, PaddingAt, 3);
    return (both >> PaddingBits) + (both & ((1 << PaddingBits) - 1));
}

EncoderNotes ReadEncoderNotes(MediaFile& file, std::int64_t frame, const FrameHeader& header)
{
    constexpr std::int64_t MonoOffset = 21;
    constexpr std::int64_t StereoOffset = 36;
    constexpr std::int64_t NotesLength = 144; // to the encoder's padding, behind every field
    constexpr std::size_t XingFlagsAt = 4;
    constexpr std::size_t XingFramesAt = 8;
    constexpr std::int64_t XingHasFrames = 1;
    constexpr std::int64_t XingHasBytes = 2;
    constexpr std::size_t VbriBytesAt = 10;
    constexpr std::size_t VbriFramesAt = 14;
    // The flags tell which fields follow them, each from its own bit: the count first, then the bytes, a
    // table and the quality.
    constexpr std::array<std::size_t, 4> XingFieldSizes{4, 4, 100, 4};

    const std::string notes = file.Read(frame + (header.IsMono ? MonoOffset : StereoOffset), NotesLength);
    if (const bool isXing = notes.starts_with("Xing"); isXing || notes.starts_with("Info")) {
        const std::int64_t flags = BigEndian(notes, XingFlagsAt, 4);
        std::size_t encoderTagAt = XingFramesAt;
        for (std::size_t field = 0; field < XingFieldSizes.size(); ++field)
            encoderTagAt += (flags >> field & 1) != 0 ? XingFieldSizes[field] : 0;
        const bool hasFrames = (flags & XingHasFrames) != 0;
        const std::size_t bytesAt = XingFramesAt + (hasFrames ? XingFieldSizes[0] : 0);
        return {.IsPresent = true,
                .IsVariable = isXing,
                .Frames = hasFrames ? std::optional(BigEndian(notes, XingFramesAt, 4)) : std::nullopt,
                .Bytes =
                    (flags & XingHasBytes) != 0 ? std::optional(BigEndian(notes, bytesAt, 4)) : std::nullopt,
                .Padding = ReadPadding(std::string_view(notes).substr(std::min(encoderTagAt, notes.size())))};
    }
    if (const std::string vbri = file.Read(frame + StereoOffset, VbriFramesAt + 4); vbri.starts_with("VBRI"))
        return {.IsPresent = true,
                .IsVariable = true,
                .Frames = BigEndian(vbri, VbriFramesAt, 4),
                .Bytes = BigEndian(vbri, VbriBytesAt, 4)};
    return {};
}

// Whether the bytes of the frames bear out, to a tenth, both the size and the count that the notes state: a
// file cut short keeps the notes of the whole one, and files joined end to end those of the first. At a
// variable rate, a count is borne out by any frame sizes that the rates allow.
bool BytesBearOut(const EncoderNotes& notes, const FrameHeader& sound, std::int64_t frameBytes,
                  std::int64_t soundBytes)
{
    const auto isNear = [](double bytes, double stated) { return std::abs(bytes - stated) <= stated / 10; };
    if (notes.Bytes && !isNear(static_cast<double>(frameBytes), static_cast<double>(*notes.Bytes)))
        return false;
    if (!notes.Frames)
        return true;
    const auto frames = static_cast<double>(*notes.Frames);
    const auto bytes = static_cast<double>(soundBytes);
    if (!notes.IsVariable)
        return isNear(bytes, frames * sound.MeanLength());
    return bytes >= 0.9 * frames * sound.MeanLength(BitRates[1]) &&
           bytes <= 1.1 * frames * sound.MeanLength(BitRates[14]);
}

// Where an APEv2 tag that ends at `end` begins; `end` when there is none.
std::int64_t BeforeApeTag(MediaFile& file, std::int64_t end)
{
    constexpr std::int64_t FooterSize = 32;
    constexpr std::uint8_t HasHeader = 0x80; // in the flags' last byte
    if (end < FooterSize)
        return end;
    const std::string footer = file.Read(end - FooterSize, FooterSize);
    if (!footer.starts_with("APETAGEX"))
        return end;
    const auto littleEndian = [&](std::size_t at) {
        std::int64_t value = 0;
        for (std::size_t byte = 4; byte-- > 0;)
            value = value << 8 | ByteAt(footer, at + byte);
        return value;
    };
    // The size counts the items and the footer, not the header.
    const std::int64_t start = end - littleEndian(12) - (ByteAt(footer, 23) & HasHeader ? FooterSize : 0);
    return start >= 0 && start <= end - FooterSize ? start : end;
}

// To the nearest whole number that is not negative; halves go to the even neighbour.
int Rounded(double value)
{
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), 0, std::numeric_limits<int>::max()));
}

} // namespace

bool HasFrameSync(std::string_view bytes)
{
    return ByteAt(bytes, 0) == 0xFF && (ByteAt(bytes, 1) & 0xE0) == 0xE0;
}

AudioData ReadMpegAudio(MediaFile& file, std::int64_t start, std::int64_t end)
{
    start = SkipPadding(file, start);
    const std::optional<std::int64_t> frame = FindFirstFrame(file, start);
    const auto header = frame ? ReadFrameHeader(file, *frame) : std::nullopt;
    if (!header) {
        // A header where the sound begins that states no bit rate tells of damage, not of another kind of
        // sound.
        const std::string first = file.Read(start, FrameHeaderSize);
        return {.IsDamaged = IsLayer3Sync(first) && BitRates[ByteAt(first, 2) >> 4] == 0};
    }

    EncoderNotes notes = ReadEncoderNotes(file, *frame, *header);
    // The notes' own frame holds no sound, and has a higher rate than the sound when they would not fit
    // otherwise.
    const std::int64_t sound = notes.IsPresent ? *frame + header->Length() : *frame;
    const FrameHeader first = notes.IsPresent ? ReadFrameHeader(file, sound).value_or(*header) : *header;
    end = BeforeApeTag(file, end);
    // Notes that the bytes deny are no more use than none.
    if (!BytesBearOut(notes, first, end - *frame, end - sound))
        notes = {};
    AudioData audio{.BitRate = first.BitRate,
                    .Frequency = static_cast<float>(header->SampleRate) / 1000,
                    .IsVBR = notes.IsVariable};
    const auto soundBytes = static_cast<double>(end - sound);
    std::optional<std::int64_t> frames = notes.Frames;
    // An encoder that writes into a pipe cannot go back to leave notes, or to fill in their count.
    if (!frames && (notes.IsVariable || (!notes.IsPresent && RateVaries(file, sound, first, end)))) {
        frames = CountFrames(file, sound, end);
        audio.IsVBR = true;
    }
    // Through the rounded bit rate a length would be up to 2% out.
    if (audio.IsVBR) {
        const double frameLength = *frames > 0 ? Rounded(soundBytes / static_cast<double>(*frames)) : 0;
        audio.BitRate = Rounded(header->SampleRate * frameLength / (SamplesPerFrame * BytesPerKilobit));
    }
    double seconds = 0;
    if (audio.BitRate > 0) {
        // Stated padding can pass the samples only of frames that last under 0.26 s together, which come to
        // nothing either way.
        seconds = frames ? static_cast<double>(*frames * SamplesPerFrame - notes.Padding) / header->SampleRate
                         : soundBytes / (audio.BitRate * BytesPerKilobit);
    }
    audio.DurationInSecs = Rounded(seconds);
    audio.IsDamaged = audio.BitRate == 0;
    return audio;
}

AudioData ReadWmaAudio(MediaFile& file)
{
    constexpr std::string_view Marker("\0\0\0\x19\0", 5);
    constexpr std::size_t SearchLength = 1024;
    constexpr std::size_t DigitBytes = 16;
    constexpr double BytesPerKilobitInPackets = 126;

    const std::string bytes = file.Read(0, SearchLength + Marker.size() + DigitBytes);
    const std::size_t marker = bytes.find(Marker);
    if (marker >= SearchLength)
        return {};

    const int bitRate = LeadingNumber(FromUtf16(bytes.substr(marker + Marker.size(), DigitBytes), false));
    if (bitRate == 0)
        return {.IsDamaged = true};
    return {.BitRate = bitRate,
            .DurationInSecs =
                Rounded(static_cast<double>(file.Size()) / (bitRate * BytesPerKilobitInPackets))};
}
