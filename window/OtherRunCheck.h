// The question before a run: is another Orvanel window converting at this
// moment? That is the one case where two runs could write the same outputs.
// Each run holds a lock file in the user's runtime folder while it converts;
// a run that finds the lock held by another live process asks first.
#pragma once

#include "engine/BeforeRunCheck.h"

#include <QLockFile>
#include <QString>

namespace orvanel::window {

inline constexpr char kOtherRunQuestion[] =
    "Another Orvanel window is converting at this moment. If both runs write the same output files, "
    "one run's files replace the other's.\r\n\r\n"
    "Would you like to proceed anyway?";

// The lock file every run of this user shares.
QString runLockPath();

class OtherRunCheck : public engine::BeforeRunCheck {
public:
    explicit OtherRunCheck(const QString& lockPath = runLockPath());
    // Takes the lock for the run (held until this check is destroyed); the
    // question above when another process holds it. A lock that cannot be
    // made at all counts as no other run.
    std::string question() override;

private:
    QLockFile lock_;
};

}  // namespace orvanel::window
