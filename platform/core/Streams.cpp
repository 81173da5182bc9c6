/*
 * Builds TStream's exact-count transfers, size, copying and read-to-end on top of the derived
 * classes' Read, Write and Seek. TMemoryStream keeps its bytes in a vector with a separate signed
 * position, which may lie past the end. TStreamAdapter forwards every IStream call to the wrapped
 * TStream and deletes that stream on destruction only when it is owned.
 */
#include "platform/core/Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Exceptions.h"

namespace vcl {

namespace {

// Copying moves at most 64 KiB per step, so the buffer stays bounded however many bytes are
// copied.
constexpr std::size_t CopyChunkSize = 64 * 1024;

std::int64_t SeekBase(TSeekOrigin origin, std::int64_t position, std::int64_t size) {
  switch (origin) {
    case soBeginning: return 0;
    case soCurrent: return position;
    case soEnd: return size;
  }
  // Reached only for an origin value outside the three enumerators.
  throw EStreamError("Invalid seek origin");
}

}  // namespace

// ---- TStream

std::int64_t TStream::Size() {
  // The default measures by seeking to the end and then restoring the old position.
  const std::int64_t position = Position();
  const std::int64_t size = Seek(0, soEnd);
  SetPosition(position);
  return size;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count < 0) throw EStreamError("Invalid copy count " + std::to_string(count));
  // A count of 0 rewinds the source and copies all of it; an empty source then copies nothing and
  // returns 0.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  // The buffer is min(count, 64 KiB): 100 bytes gives a 100-byte buffer and one pass, while 1 MiB
  // gives 64 KiB and 16 passes.
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::int64_t>(count, CopyChunkSize)));
  for (std::int64_t left = count; left > 0;) {
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, CopyChunkSize));
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    left -= static_cast<std::int64_t>(n);
  }
  return count;
}

std::vector<std::uint8_t> TStream::ReadToEnd() {
  // The position can lie past the end after a seek, so a negative remainder is clamped to an empty
  // result.
  const std::int64_t left = Size() - Position();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(left, 0)));
  ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// ---- TMemoryStream

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  const auto size = static_cast<std::int64_t>(FData.size());
  // A position at or past the end reads nothing and returns 0.
  if (count == 0 || FPosition >= size) return 0;
  const std::size_t n = std::min(count, static_cast<std::size_t>(size - FPosition));
  std::memcpy(buffer, FData.data() + FPosition, n);
  FPosition += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  const auto start = static_cast<std::size_t>(FPosition);
  // Rejects a start plus count that would exceed what the vector can hold.
  if (count > FData.max_size() - start) throw EWriteError("Stream write error");
  // Growing by resize zero-fills any gap between the old end and a position sought beyond it.
  if (start + count > FData.size()) FData.resize(start + count);
  std::memcpy(FData.data() + start, buffer, count);
  FPosition += static_cast<std::int64_t>(count);
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t base = SeekBase(origin, FPosition, Size());
  std::int64_t position = 0;
  // The sum is checked for overflow first, then a negative result is rejected; positions past the
  // end are allowed.
  if (__builtin_add_overflow(base, offset, &position) || position < 0)
    throw EStreamError("Invalid stream position");
  FPosition = position;
  return FPosition;
}

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw EStreamError("Invalid stream size " + std::to_string(size));
  FData.resize(static_cast<std::size_t>(size));
  // Keeps the position no further than the new end after shrinking.
  FPosition = std::min(FPosition, size);
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  FData.assign(bytes.begin(), bytes.end());
  FPosition = 0;
}

void TMemoryStream::LoadFromString(std::string_view text) {
  FData.assign(text.begin(), text.end());
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // The source is rewound first, so the whole source is copied rather than just its tail.
  source.SetPosition(0);
  FData = source.ReadToEnd();
  FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& destination) const {
  destination.WriteBuffer(FData.data(), FData.size());
}

// ---- TStreamAdapter

TStreamAdapter::TStreamAdapter(TStream* stream, TStreamOwnership ownership)
    : FStream(stream), FOwnership(ownership) {
  if (!FStream) throw EStreamError("A stream adapter needs a stream");
}

TStreamAdapter::TStreamAdapter(std::unique_ptr<TStream> stream) : TStreamAdapter(stream.get(), soOwned) {
  // Ownership passes only after the delegated constructor has stored the pointer.
  static_cast<void>(stream.release());  // the adapter deletes it from now on
}

TStreamAdapter::~TStreamAdapter() {
  // With soReference the caller keeps the stream and it is not deleted here.
  if (FOwnership == soOwned) delete FStream;
}

std::size_t TStreamAdapter::Read(void* buffer, std::size_t count) { return FStream->Read(buffer, count); }

std::size_t TStreamAdapter::Write(const void* buffer, std::size_t count) { return FStream->Write(buffer, count); }

std::int64_t TStreamAdapter::Seek(std::int64_t offset, TSeekOrigin origin) { return FStream->Seek(offset, origin); }

void TStreamAdapter::SetSize(std::int64_t size) { FStream->SetSize(size); }

// Only the size is reported, and it comes from the wrapped stream's Size.
TStreamStat TStreamAdapter::Stat() { return TStreamStat{FStream->Size()}; }

}  // namespace vcl
