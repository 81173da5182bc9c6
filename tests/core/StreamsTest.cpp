/*
 * Checks TMemoryStream growth, seeking and resizing, TStream's exact-count ReadBuffer, WriteBuffer
 * and CopyFrom, TComPtr reference counting over TInterfacedObject, and TStreamAdapter, which
 * exposes a TStream through IStream and may own it. Helper classes derive from TMemoryStream to
 * cap writes or report their own destruction. TCounter counts its destructions through a
 * reference, so a test can see exactly when the last reference frees it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

using namespace vcl;

namespace {

std::string ReadString(TStream& stream, std::size_t count) {
  std::string text(count, '\0');
  // Read returns how many bytes it delivered, so resizing to that count drops the unused tail.
  text.resize(stream.Read(text.data(), count));
  return text;
}

void WriteString(TStream& stream, std::string_view text) { stream.WriteBuffer(text.data(), text.size()); }

// A memory stream that accepts only so many bytes, as a full device would.
class TBoundedStream : public TMemoryStream {
public:
  explicit TBoundedStream(std::size_t capacity) : FCapacity(capacity) {}
  std::size_t Write(const void* buffer, std::size_t count) override {
    // With capacity 2 and position 0, a three-byte write is cut to two bytes, which WriteBuffer
    // then sees as a short write.
    const auto room = FCapacity - static_cast<std::size_t>(Position());
    return TMemoryStream::Write(buffer, std::min(count, room));
  }

private:
  std::size_t FCapacity;
};

// Says when it is destroyed, to observe who frees it.
class TWatchedStream : public TMemoryStream {
public:
  explicit TWatchedStream(bool& destroyed) : FDestroyed(destroyed) {}
  // Sets the caller's flag, which must outlive the stream.
  ~TWatchedStream() override { FDestroyed = true; }

private:
  bool& FDestroyed;
};

class ICounter : public IInterface {
public:
  virtual int Value() const = 0;

protected:
  // The protected destructor keeps outside code from deleting through an ICounter pointer.
  ~ICounter() = default;
};

class TCounter : public TInterfacedObject<ICounter> {
public:
  explicit TCounter(int& destructions) : FDestructions(destructions) {}
  int Value() const override { return 42; }

protected:
  // Being protected, it runs only from inside the class hierarchy, such as the reference-counting
  // release. Each run bumps the caller's counter.
  ~TCounter() override { ++FDestructions; }

private:
  int& FDestructions;
};

}  // namespace

TEST(TMemoryStream, GrowsOnWriteAndReadsBackFromAnyPosition) {
  TMemoryStream stream;
  WriteString(stream, "hello world");
  EXPECT_EQ(stream.Size(), 11);
  EXPECT_EQ(stream.Position(), 11);

  stream.SetPosition(6);
  // Asking for 100 bytes at position 6 of 11 returns only the 5 that remain.
  EXPECT_EQ(ReadString(stream, 100), "world");
  EXPECT_EQ(stream.Read(nullptr, 0), 0u);
  EXPECT_EQ(ReadString(stream, 1), "") << "reading at the end gives nothing";

  // soEnd offsets from Size, so 11-5 gives 6, and soCurrent offsets from the position, so 6-1
  // gives 5. The write there overwrites the space without growing the stream.
  EXPECT_EQ(stream.Seek(-5, soEnd), 6);
  EXPECT_EQ(stream.Seek(-1, soCurrent), 5);
  WriteString(stream, "_");
  EXPECT_EQ(stream.DataString(), "hello_world");
}

TEST(TMemoryStream, FillsAGapWithZerosAndClampsThePositionWhenShrunk) {
  TMemoryStream stream;
  // Seeking past the end is allowed, and the write at 3 grows the stream to 4 bytes with bytes 0
  // to 2 zero-filled.
  stream.Seek(3, soBeginning);
  WriteString(stream, "x");
  EXPECT_EQ(stream.DataString(), std::string("\0\0\0x", 4));

  // Shrinking below the position pulls the position back to the new size.
  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Size(), 2);

  // Seeking before the start (2-3 gives -1) and a negative size both raise EStreamError.
  EXPECT_THROW(stream.Seek(-3, soCurrent), EStreamError);
  EXPECT_THROW(stream.SetSize(-1), EStreamError);
  EXPECT_EQ(stream.Position(), 2) << "a refused seek leaves the position alone";

  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TStream, ReadBufferAndWriteBufferFailOnShortTransfers) {
  TMemoryStream source;
  source.LoadFromString("abc");
  char buffer[4];
  // ReadBuffer needs the full count: 3 bytes from position 0 succeed, but from position 1 only 2
  // remain, so it raises EReadError.
  EXPECT_NO_THROW(source.ReadBuffer(buffer, 3));
  source.SetPosition(1);
  try {
    source.ReadBuffer(buffer, 3);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }

  TBoundedStream full(2);
  try {
    // The bounded stream takes 2 of the 3 bytes, and WriteBuffer turns that short write into
    // EWriteError.
    full.WriteBuffer("abc", 3);
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
}

TEST(TStream, CopyFromTakesACountFromThePositionOrTheWholeSource) {
  TMemoryStream source;
  source.LoadFromString("0123456789");
  TMemoryStream target;

  source.SetPosition(4);
  // A nonzero count copies from the source's current position, bytes 4 to 6, and the target writes
  // at its own position.
  EXPECT_EQ(target.CopyFrom(source, 3), 3);
  EXPECT_EQ(target.DataString(), "456");

  // Count 0 rewinds the source, copies all 10 bytes and returns that count, appended after 456.
  EXPECT_EQ(target.CopyFrom(source, 0), 10) << "0 copies everything from the start";
  EXPECT_EQ(target.DataString(), "4560123456789");

  source.SetPosition(8);
  // 5 bytes from position 8 exceed the 2 left, so the copy raises EReadError.
  EXPECT_THROW(target.CopyFrom(source, 5), EReadError);
}

TEST(TStream, CopyFromMovesLargeStreamsInFull) {
  std::string big(200000, '\0');
  // Varied byte values mean a copy that dropped or repeated part of the data would not compare
  // equal.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  TMemoryStream source;
  source.LoadFromString(big);
  TMemoryStream target;
  target.CopyFrom(source, 0);
  EXPECT_EQ(target.DataString(), big);
}

TEST(TComPtr, CountsReferencesAndFreesTheObjectWithTheLastOne) {
  int destructions = 0;
  {
    TComPtr<ICounter> first = MakeInterfaced<TCounter>(destructions);
    auto* counter = static_cast<TCounter*>(first.Get());
    // MakeInterfaced starts with the single reference held by first.
    EXPECT_EQ(counter->RefCount(), 1);
    {
      TComPtr<ICounter> copy = first;
      // Converting to the base interface pointer also adds a reference, making 3.
      TComPtr<IInterface> base = copy;
      EXPECT_EQ(counter->RefCount(), 3);
      TComPtr<ICounter> moved = std::move(copy);
      EXPECT_EQ(counter->RefCount(), 3) << "a move hands the reference over";
      // The moved-from pointer is empty and tests false.
      EXPECT_FALSE(copy);
      EXPECT_EQ(moved->Value(), 42);
    }
    // Leaving the block releases moved and base, so the count falls back to 1.
    EXPECT_EQ(counter->RefCount(), 1);

    // Detach gives up the pointer without releasing it, and Adopt takes it over without adding a
    // reference, so the count stays 1 across the pair.
    ICounter* raw = first.Detach();
    EXPECT_EQ(counter->RefCount(), 1) << "a detached reference is the caller's";
    TComPtr<ICounter> adopted = TComPtr<ICounter>::Adopt(raw);
    EXPECT_EQ(counter->RefCount(), 1);
    EXPECT_EQ(destructions, 0);
    // Assigning nullptr drops the last reference and destroys the object once, and the scope's end
    // has nothing left to release.
    adopted = nullptr;
    EXPECT_EQ(destructions, 1);
  }
  EXPECT_EQ(destructions, 1);
}

TEST(TStreamAdapter, PassesStreamOperationsThrough) {
  TMemoryStream stream;
  TComPtr<IStream> adapter(new TStreamAdapter(&stream));
  EXPECT_EQ(adapter->Write("abcdef", 6), 6u);
  EXPECT_EQ(adapter->Seek(2, soBeginning), 2);
  char buffer[3] = {};
  EXPECT_EQ(adapter->Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  adapter->SetSize(4);
  // Stat reports the size after SetSize cut "abcdef" to four bytes.
  EXPECT_EQ(adapter->Stat().size, 4);
  EXPECT_EQ(stream.DataString(), "abcd");
}

TEST(TStreamAdapter, FreesTheStreamOnlyWhenItOwnsIt) {
  bool referencedDestroyed = false;
  TWatchedStream referenced(referencedDestroyed);
  // With soReference, releasing the adapter leaves the stream alive and writable.
  TComPtr<IStream>(new TStreamAdapter(&referenced, soReference)).Reset();
  EXPECT_FALSE(referencedDestroyed);
  WriteString(referenced, "still usable");

  bool ownedDestroyed = false;
  // With soOwned, the last release destroys the stream.
  TComPtr<IStream> owner(new TStreamAdapter(new TWatchedStream(ownedDestroyed), soOwned));
  EXPECT_FALSE(ownedDestroyed);
  owner.Reset();
  EXPECT_TRUE(ownedDestroyed);

  bool uniqueDestroyed = false;
  // Passing a unique_ptr hands the stream over, so the release frees it as with soOwned.
  TComPtr<IStream> fromUnique = MakeInterfaced<TStreamAdapter>(std::make_unique<TWatchedStream>(uniqueDestroyed));
  fromUnique.Reset();
  EXPECT_TRUE(uniqueDestroyed);

  // A null stream is refused at construction with EStreamError.
  EXPECT_THROW(new TStreamAdapter(static_cast<TStream*>(nullptr)), EStreamError);
}
