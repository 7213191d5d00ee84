#include "viewer/message_viewer.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"
#include "dialogs/start_program.h"
#include "platform/file_system.h"
#include "platform/programs.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"
#include "search/messages/email_search.h"
#include "viewer/viewer_attachments.h"

using namespace platform;

namespace {

// The frame of every dialog, with an empty menu bar.
constexpr uint32_t kViewerFrameFlags = kDialogFrameFlags | kShidifEmptyMenu;
static_assert(kViewerFrameFlags == 45);

bool ViewedIndexValid(const ViewerState& viewer) {
  return viewer.viewedEmailIndex >= 0 && viewer.viewedEmailIndex < kEmailResultCapacity;
}

MapiMessage* ViewedMessage(const ViewedEmail& viewed) {
  if (!ViewedIndexValid(viewed.viewer)) return nullptr;
  MapiMessage& message = viewed.tables.emailResults.entries[viewed.viewer.viewedEmailIndex].message;
  return message.IsOpen() ? &message : nullptr;
}

void InitViewer(WindowHandle dialog, const ViewedEmail& viewed) {
  ViewerState& viewer = viewed.viewer;
  InitDialogFrame(dialog, kViewerFrameFlags);
  if (ViewedIndexValid(viewer)) {
    const EmailViewRecord& record = viewed.tables.emailViewRecords[viewer.viewedEmailIndex];
    SetDlgItemText(dialog, kViewerSubject, record.subject.CStr());
    SetDlgItemText(dialog, kViewerSender, record.sender.CStr());
    SetDlgItemText(dialog, kViewerTime, record.delivered.CStr());
  }
  if (MapiMessage* message = ViewedMessage(viewed)) ListAttachments(viewer, dialog, kViewerAttachments, *message);
  SetDlgItemText(dialog, kViewerBody, viewer.body.CStr());
  viewer.body.Clear();
}

bool CopyIsThere(const AttachmentPath& path) {
  return !path.View().empty() &&
         File::Create(path.CStr(), FileAccess::Read, kFileShareRead, FileCreation::OpenExisting).IsOpen();
}

// A tap on the attachment list starts the file explorer on the marked
// attachment's saved copy; the attachment is not saved again. A copy that
// could not be saved, or is gone since, is reported as a file not found.
void OpenMarkedAttachment(WindowHandle dialog, const ViewedEmail& viewed) {
  const auto mark = static_cast<int>(SendDlgItemMessage(dialog, kViewerAttachments, kLvmGetSelectionMark, 0, 0));
  if (mark == -1) return;
  MapiMessage* message = ViewedMessage(viewed);
  AttachmentPath path;
  if (!message || !ListedAttachmentPath(viewed.viewer, *message, mark, path)) return;
  if (!CopyIsThere(path)) {
    ReportCannotOpen(dialog, kErrorFileNotFound);
    return;
  }
  StartDeviceProgram(dialog, kFileExplorer, path.CStr());
}

void PaintNothing(WindowHandle dialog) {
  // The begin and end pair marks the window as painted; without it the system would keep sending
  // paint messages.
  PaintInfo paint;
  BeginPaint(dialog, paint);
  EndPaint(dialog, paint);
}

ViewedEmail* ViewedEmailOf(WindowHandle dialog) { return ParamPointer<ViewedEmail>(GetDialogUserData(dialog)); }

}  // namespace

bool MessageViewerProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case kWmInitDialog:
      SetDialogUserData(dialog, lParam);
      if (ViewedEmail* viewed = ViewedEmailOf(dialog)) InitViewer(dialog, *viewed);
      return false;
    case kWmCommand:
      if (LowWord(wParam) != kIdOk) return false;
      EndDialog(dialog, kIdOk);
      return true;
    case kWmNotify: {
      const auto* header = ParamPointer<const NotifyHeader>(lParam);
      if (!header || header->idFrom != kViewerAttachments || header->code != kNmClick) return false;
      ViewedEmail* viewed = ViewedEmailOf(dialog);
      if (!viewed) return false;
      OpenMarkedAttachment(dialog, *viewed);
      return true;
    }
    case kWmPaint:
      PaintNothing(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kViewerTemplates);
      return false;
    default:
      return false;
  }
}

void ShowMessageViewer(ViewerState& viewer, ResultTables& tables, WindowHandle owner) {
  ViewedEmail viewed{viewer, tables};
  OpenDialog(kViewerTemplates, owner, MessageViewerProcedure, PointerParam(&viewed));
}
