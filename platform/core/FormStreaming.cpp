/*
 * Moves components through binary form images. Writing turns a description of the instance into
 * bytes. Reading parses the stream's remaining bytes and hands them to the reader. Inherited
 * initialisation feeds each class's form resource, ancestors first, through one shared reader.
 */
#include "platform/core/FormStreaming.h"

#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Resources.h"

namespace vcl {

void WriteComponent(TStream& Stream, TComponent* Instance, TComponent* Ancestor) {
  std::vector<std::uint8_t> image = FormToBinary(WriteComponentToDescription(Instance, Ancestor));
  Stream.WriteBuffer(image.data(), image.size());
}

void ReadComponent(TStream& Stream, TComponent* Root) {
  std::int64_t remaining = Stream.Size() - Stream.Position();
  // A stream at or past its end gives an empty image rather than a negative size.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(remaining > 0 ? remaining : 0));
  Stream.ReadBuffer(image.data(), image.size());
  ReadComponentFromDescription(ParseFormBinary(image), Root);
}

void InitInheritedComponent(TComponent* Instance, TClass RootAncestor, const TFormObject* Designed,
                            TReadOptions Options) {
  std::vector<TClass> chain;
  // Walks from Instance's own class upward and stops before RootAncestor, or at a null parent.
  for (TClass c = Instance->ClassType(); c && c != RootAncestor; c = c->parent) chain.push_back(c);
  TReader reader(Instance, std::move(Options));
  // Reversed, so each class's resource is read after those of its ancestors.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    std::span<const std::uint8_t> image = FindFormResource((*it)->name);
    if (image.empty())
      throw EResNotFound("Resource " + FormResourceName((*it)->name) + " not found");
    reader.ReadRootComponent(ParseFormBinary(image));
  }
  if (Designed) reader.ReadRootComponent(*Designed);
  // Called once, only after every image has been read.
  reader.Finish();
}

}  // namespace vcl
