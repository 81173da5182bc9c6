#pragma once
// Components to and from binary form images and the form resources linked
// into the program.
#include "platform/core/Component.h"
#include "platform/core/FormDescription.h"
#include "platform/core/FormReader.h"
#include "platform/core/Streams.h"

namespace vcl {

// Writes Instance as a binary form image ("TPF0"...) at the stream's position;
// against Ancestor when Instance's form inherits one.
void WriteComponent(TStream& Stream, TComponent* Instance, TComponent* Ancestor = nullptr);
// Reads a binary form image from the stream's position into Root and finishes
// (references bound, Loaded called).
void ReadComponent(TStream& Stream, TComponent* Root);

// Reads, into Instance and with one reader, the form resource of every class
// from the first below RootAncestor down to Instance's own, ancestors first:
// a TvxWizard1 below TForm reads TVXWIZARD, then TVXWIZARD1. Raises
// EResNotFound when one of them is missing. Designed, when given, is read
// last: the description of a form being designed, whose own class exists
// only in its source. Options choose the reading rule (FormReader.h).
void InitInheritedComponent(TComponent* Instance, TClass RootAncestor, const TFormObject* Designed = nullptr,
                            TReadOptions Options = {});

}  // namespace vcl
