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

MapiMessage* ViewedMessage(const ViewerState& viewer) {
  if (!ViewedIndexValid(viewer)) return nullptr;
  MapiMessage& message = emailResults.entries[viewer.viewedEmailIndex].message;
  return message.IsOpen() ? &message : nullptr;
}

void InitViewer(WindowHandle dialog, ViewerState& viewer) {
  InitDialogFrame(dialog, kViewerFrameFlags);
  if (ViewedIndexValid(viewer)) {
    const EmailViewRecord& record = emailViewRecords[viewer.viewedEmailIndex];
    SetDlgItemText(dialog, kViewerSubject, record.subject.CStr());
    SetDlgItemText(dialog, kViewerSender, record.sender.CStr());
    SetDlgItemText(dialog, kViewerTime, record.delivered.CStr());
  }
  if (MapiMessage* message = ViewedMessage(viewer)) ListAttachments(viewer, dialog, kViewerAttachments, *message);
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
void OpenMarkedAttachment(WindowHandle dialog, const ViewerState& viewer) {
  const auto mark = static_cast<int>(SendDlgItemMessage(dialog, kViewerAttachments, kLvmGetSelectionMark, 0, 0));
  if (mark == -1) return;
  MapiMessage* message = ViewedMessage(viewer);
  AttachmentPath path;
  if (!message || !ListedAttachmentPath(viewer, *message, mark, path)) return;
  if (!CopyIsThere(path)) {
    ReportCannotOpen(dialog, kErrorFileNotFound);
    return;
  }
  StartDeviceProgram(dialog, kFileExplorer, path.CStr());
}

void PaintNothing(WindowHandle dialog) {
  PaintInfo paint;
  BeginPaint(dialog, paint);
  EndPaint(dialog, paint);
}

ViewerState* ViewerOf(WindowHandle dialog) { return ParamPointer<ViewerState>(GetDialogUserData(dialog)); }

}  // namespace

bool MessageViewerProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case kWmInitDialog:
      SetDialogUserData(dialog, lParam);
      if (ViewerState* viewer = ViewerOf(dialog)) InitViewer(dialog, *viewer);
      return false;
    case kWmCommand:
      if (LowWord(wParam) != kIdOk) return false;
      EndDialog(dialog, kIdOk);
      return true;
    case kWmNotify: {
      const auto* header = ParamPointer<const NotifyHeader>(lParam);
      if (!header || header->idFrom != kViewerAttachments || header->code != kNmClick) return false;
      ViewerState* viewer = ViewerOf(dialog);
      if (!viewer) return false;
      OpenMarkedAttachment(dialog, *viewer);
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

void ShowMessageViewer(ViewerState& viewer, WindowHandle owner) {
  OpenDialog(kViewerTemplates, owner, MessageViewerProcedure, PointerParam(&viewer));
}
