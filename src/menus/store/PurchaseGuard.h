#pragma once

// One purchase at a time: a purchase asked for while another is being carried out (from a
// callback the first one runs, a balance refresh or a tutorial step) is refused, so one press
// is charged once.

/// Marks a purchase under way for its scope; `refused()` when another was already under way.
class PurchaseGuard {
public:
    explicit PurchaseGuard(bool& underWay) : underWay_(underWay), owns_(!underWay) { underWay_ = true; }
    ~PurchaseGuard() {
        if (owns_) underWay_ = false;
    }
    PurchaseGuard(const PurchaseGuard&) = delete;
    PurchaseGuard& operator=(const PurchaseGuard&) = delete;

    bool refused() const { return !owns_; }

private:
    bool& underWay_;
    bool owns_;
};
