/*
 * Tests the stream conversions between the text, binary and resource notations of a form, the
 * wrapping and unwrapping of a resource, and the registry of embedded form images. The round trips
 * check that a form's text survives both binary and resource unchanged, and byte comparisons pin
 * down the resource header. Other tests check that conversions read from the input's position and
 * append at the output's, can write onto the stream they read, and pass reader errors on without
 * writing anything. Malformed resources must be reported with the offset of the fault, and
 * registered images must be found under any case of the class name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "platform/core/Resources.h"
#include "tests/core/FormTestSupport.h"

using namespace vcl;
using formtest::Bytes;
using formtest::Concat;

TEST(FormConvert, WizardFormComesBackIdenticalThroughBinaryAndResource) {
  TMemoryStream text;
  text.LoadFromString(formtest::WizardFormText);
  TMemoryStream binary;
  ObjectTextToBinary(text, binary);
  binary.SetPosition(0);
  TMemoryStream textAgain;
  ObjectBinaryToText(binary, textAgain);
  EXPECT_EQ(textAgain.DataString(), formtest::WizardFormText);

  text.SetPosition(0);
  TMemoryStream resource;
  ObjectTextToResource(text, resource);
  resource.SetPosition(0);
  TMemoryStream textFromResource;
  ObjectResourceToText(resource, textFromResource);
  EXPECT_EQ(textFromResource.DataString(), formtest::WizardFormText);

  // The image: the signature, 22 bytes of root header, 19 of Caption and 00;
  // Place with its page (15 + 28 + 125 + 3); Pages with its list (25 + 51 + 2);
  // the root's closing 00.
  const auto image = binary.Bytes();
  EXPECT_EQ(image.size(), 296u);
  // After the type bytes and the name in capitals comes a 4-byte little-endian image size: 296 is
  // 0x128, written 28 01 00 00.
  const auto header = Bytes("FF 0A 00 'TVXWIZARD2' 00 30 10 28 01 00 00");
  EXPECT_EQ(std::vector<std::uint8_t>(resource.Bytes().begin(), resource.Bytes().end()),
            Concat(header, std::vector<std::uint8_t>(image.begin(), image.end())));
}

TEST(FormConvert, WrapsAndUnwrapsAResourceNamedInCapitals) {
  // 295 is 0x127, so the size field is 27 01 00 00. The 20 bytes compared are 3 of type, 10 of
  // name, 1 terminator, 2 of 30 10 and 4 of size, and the mixed-case name comes out in capitals.
  std::vector<std::uint8_t> image(295);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i);
  const auto resource = WrapFormResource("TvxWizard2", image);
  EXPECT_EQ(std::vector<std::uint8_t>(resource.begin(), resource.begin() + 20),
            Bytes("FF 0A 00 'TVXWIZARD2' 00 30 10 27 01 00 00"));

  const TFormResource unwrapped = UnwrapFormResource(resource);
  EXPECT_EQ(unwrapped.name, "TVXWIZARD2");
  EXPECT_EQ(unwrapped.image, image);
}

TEST(FormConvert, ReadsFromTheInputPositionAndWritesAtTheOutputPosition) {
  const std::string prefix = "ignored ";
  TMemoryStream input;
  input.LoadFromString(prefix + "object A: T\nend\n");
  // Starting past the prefix shows that the text before the position is never parsed.
  input.SetPosition(static_cast<std::int64_t>(prefix.size()));
  TMemoryStream output;
  output.LoadFromString("kept");
  // The output is positioned at its end so that "kept" stays in front of the converted image.
  output.Seek(0, soEnd);

  ObjectTextToBinary(input, output);

  EXPECT_EQ(input.Position(), input.Size());
  // After "kept" come the signature, the length-prefixed class and object names, and two 00 bytes
  // that close the empty object.
  EXPECT_EQ(std::vector<std::uint8_t>(output.Bytes().begin(), output.Bytes().end()),
            Bytes("'kept' 'TPF0' 01 'T' 01 'A' 00 00"));
}

// The input's bytes are read in place; writing the result into the same
// stream must not disturb them.
TEST(FormConvert, ConvertsAStreamOntoItsOwnEnd) {
  const std::string text = "object A: T\n  Caption = 'A caption longer than a short string buffer'\nend\n";
  TMemoryStream stream;
  stream.LoadFromString(text);
  // The same stream is both input and output, and the long caption goes beyond a short string.
  ObjectTextToBinary(stream, stream);
  // The binary result is whatever follows the original text in the stream.
  const std::vector<std::uint8_t> binary(stream.Bytes().begin() + static_cast<std::ptrdiff_t>(text.size()),
                                         stream.Bytes().end());
  EXPECT_EQ(ParseFormBinary(binary), ParseFormText(text));

  stream.LoadFromBytes(binary);
  ObjectBinaryToText(stream, stream);
  // The text written back follows the binary image it was converted from.
  EXPECT_EQ(stream.DataString().substr(binary.size()), text);
}

TEST(FormConvert, PassesTheReadersFaultsOn) {
  TMemoryStream output;
  TMemoryStream badText;
  badText.LoadFromString("object A: T\n  Left = \nend");
  EXPECT_THROW(ObjectTextToResource(badText, output), EParserError);
  TMemoryStream badBinary;
  badBinary.LoadFromBytes(Bytes("'TPF0' 01"));
  EXPECT_THROW(ObjectBinaryToText(badBinary, output), EReadError);
  // Both failed conversions leave the shared output at size 0.
  EXPECT_EQ(output.Size(), 0) << "nothing is written when the input is bad";
}

TEST(FormConvert, ReportsAFaultInAResourcesImageAtItsOffsetInTheResource) {
  // The image starts at offset 11, after FF 0A 00 'T' 00 30 10 and its size;
  // its bad tag is at offset 10 of the image.
  TMemoryStream resource;
  // The image size 0D is 13: 4 for the signature, then 2 each for 'T', 'A' and 'P', 1 for tag 14
  // and 2 closing zeros. Tag 14 sits at image offset 10, which is 11 + 10 = 21 in the resource.
  resource.LoadFromBytes(Bytes("FF 0A 00 'T' 00 30 10 0D 00 00 00 'TPF0' 01 'T' 01 'A' 01 'P' 14 00 00"));
  TMemoryStream output;
  try {
    ObjectResourceToText(resource, output);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Unknown value tag $14 at offset 21");
  }
}

// A cut header is reported at offset 8, where the bytes run out. A size mismatch is reported at
// offset 7, where the size field starts.
TEST(FormConvert, RejectsMalformedResources) {
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"empty", {}, "Expected the type FF 0A 00 in the form resource at offset 0"},
      {"another type", Bytes("FF 0E 00 'T' 00 30 10 00 00 00 00"),
       "Expected the type FF 0A 00 in the form resource at offset 0"},
      {"name not ended", Bytes("FF 0A 00 'TFORM'"), "Unterminated name in the form resource at offset 3"},
      {"empty name", Bytes("FF 0A 00 00 30 10 00 00 00 00"), "Empty name in the form resource at offset 3"},
      {"header cut", Bytes("FF 0A 00 'T' 00 30 10 05"), "Unexpected end of the header in the form resource at offset 8"},
      {"image shorter than its size", Bytes("FF 0A 00 'T' 00 30 10 05 00 00 00 'TPF0'"),
       "Image size 5 differs from the 4 bytes present in the form resource at offset 7"},
      {"bytes after the image", Bytes("FF 0A 00 'T' 00 30 10 01 00 00 00 'TP'"),
       "Image size 1 differs from the 2 bytes present in the form resource at offset 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      UnwrapFormResource(c.bytes);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(FormResources, FindsAFormEmbeddedAtBuildTimeByAnyCaseOfItsClass) {
  // The fixture directory comes from the build as VX_TEST_FORMS_DIR.
  std::ifstream file(VX_TEST_FORMS_DIR "/EmbeddedProbe.dfm", std::ios::binary);
  ASSERT_TRUE(file) << "the fixture is missing";
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  // The lookup uses all lower case, so it cannot match on exact case.
  const auto image = FindFormResource("tembeddedprobe");
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(ParseFormBinary(image), ParseFormText(text));
  // The embedded bytes equal what the binary writer produces from the fixture's text.
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()), FormToBinary(ParseFormText(text)));
}

TEST(FormResources, KeepsTheLatestRegistrationAndIgnoresAStaleUnregistration) {
  static const std::uint8_t first[] = {1};
  static const std::uint8_t second[] = {2, 2};
  EXPECT_TRUE(FindFormResource("TProbeForm").empty());
  {
    TFormResourceRegistration older("TPROBEFORM", first, sizeof first);
    TFormResourceRegistration newer("TPROBEFORM", second, sizeof second);
    EXPECT_EQ(FindFormResource("TProbeForm").data(), second);
    // The older registration's pointer no longer matches the current entry, so the newer image
    // stays.
    UnregisterFormResource("TPROBEFORM", first);
    EXPECT_EQ(FindFormResource("TProbeForm").size(), 2u);
  }
  // Once both registrations leave scope, the name resolves to nothing again.
  EXPECT_TRUE(FindFormResource("TProbeForm").empty());
}
