#include "engine/SyncProfilePrep.h"

#include "engine/ProgressDialog.h"

namespace zezivov {

tSyncProfilePrep::tSyncProfilePrep(ProfileOwner* owner, const std::string& name)
    : tSyncProfileBase(name), owner_(owner) {
  ResetPrepState();
}

void tSyncProfilePrep::Reset() { ResetPrepState(); }

void tSyncProfilePrep::ResetPrepState() { canceled_ = false; }

void tSyncProfilePrep::ShowStage(int, int, const std::string&) {}

bool tSyncProfilePrep::IsCanceled() {
  if (!canceled_) {
    ProgressDialog* progress = Progress();
    canceled_ = CancelRequested() || (progress != nullptr && progress->ProgressCanceled());
  }
  return canceled_;
}

}  // namespace zezivov
