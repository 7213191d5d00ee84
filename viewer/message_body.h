#pragma once
// The plain-text body of a message as the viewer shows it.

#include "base/text.h"
#include "platform/messaging.h"

// At most 10 pieces of 511 units.
inline constexpr std::size_t kBodyPieceUnits = 511;
inline constexpr int kBodyPieces = 10;
using BodyText = FixedText<kBodyPieceUnits * kBodyPieces + 1>;

// Reads PR_BODY_W (UTF-16 little-endian) piece by piece, going on only while
// a piece came back full. Empty when the body does not open.
void ReadBodyText(platform::MapiMessage& message, BodyText& body);
