/*
 * Reads a message's body stream in fixed pieces and joins the byte pairs into terminated UTF-16
 * text.
 */
#include "viewer/message_body.h"

#include <array>

using namespace platform;

void ReadBodyText(MapiMessage& message, BodyText& body) {
  body.Clear();
  Stream stream;
  if (!Succeeded(message.OpenProperty(PR_BODY_W, IID_IStream, 0, 0, stream))) return;
  constexpr uint32_t kPieceBytes = kBodyPieceUnits * 2;
  std::array<uint8_t, kPieceBytes> piece;
  std::size_t length = 0;
  for (int read = 0; read < kBodyPieces; ++read) {
    uint32_t got = 0;
    if (!Succeeded(stream.Read(piece.data(), kPieceBytes, got))) got = 0;
    if (got > kPieceBytes) got = kPieceBytes;
    for (uint32_t i = 0; i + 1 < got; i += 2)
      body.units[length++] = static_cast<char16_t>(piece[i] | (piece[i + 1] << 8));
    if (got != kPieceBytes) break;
  }
  // Ten full pieces give 10 * 511 = 5110 units, so the terminator still fits at index 5110 of
  // 5111.
  body.units[length] = 0;
}
