#pragma once
// Byte streams: the abstract TStream, a growable memory stream, and the
// counted IStream interface with an adapter that exposes a TStream through it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Interfaces.h"

namespace vcl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Transfer up to count bytes at the position and advance it; the result is
  // the number of bytes moved, less than count only when the stream ends.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position and returns it; a position before the start is an
  // EStreamError.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }

  // Transfer exactly count bytes or raise EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);

  // Copies count bytes from the source's position; a count of 0 copies the
  // whole source from its start. Returns the number of bytes copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);

  // The bytes from the position to the end; leaves the position at the end.
  std::vector<std::uint8_t> ReadToEnd();
};

class TMemoryStream : public TStream {
public:
  std::size_t Read(void* buffer, std::size_t count) override;
  // Writing past the end grows the stream; a gap left by seeking beyond the
  // end reads as zeros.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
  // Shrinking below the position moves the position to the new end.
  void SetSize(std::int64_t size) override;

  std::uint8_t* Memory() { return FData.data(); }
  const std::uint8_t* Memory() const { return FData.data(); }
  std::span<const std::uint8_t> Bytes() const { return FData; }
  std::string DataString() const { return std::string(FData.begin(), FData.end()); }

  void Clear();
  // Each Load replaces the contents and leaves the position at 0.
  void LoadFromBytes(std::span<const std::uint8_t> bytes);
  void LoadFromString(std::string_view text);
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& destination) const;

private:
  std::vector<std::uint8_t> FData;
  std::int64_t FPosition = 0;
};

struct TStreamStat {
  std::int64_t size = 0;
};

// A stream as a counted interface, for handing stream contents to code that
// holds only interfaces.
class IStream : public IInterface {
public:
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual void SetSize(std::int64_t size) = 0;
  virtual TStreamStat Stat() = 0;

protected:
  ~IStream() = default;
};

enum TStreamOwnership { soReference, soOwned };

// IStream over a TStream. With soReference the stream must outlive the
// adapter; with soOwned the adapter deletes the stream when it goes.
class TStreamAdapter : public TInterfacedObject<IStream> {
public:
  TStreamAdapter(TStream* stream, TStreamOwnership ownership = soReference);
  explicit TStreamAdapter(std::unique_ptr<TStream> stream);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;
  TStreamStat Stat() override;

  TStream& Stream() const { return *FStream; }
  TStreamOwnership StreamOwnership() const { return FOwnership; }
  void SetStreamOwnership(TStreamOwnership ownership) { FOwnership = ownership; }

protected:
  ~TStreamAdapter() override;

private:
  TStream* FStream;
  TStreamOwnership FOwnership;
};

}  // namespace vcl
