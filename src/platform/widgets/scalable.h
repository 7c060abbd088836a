#pragma once
// A control whose inner sizes (column widths, icon sizes, document text) follow
// the screen's scale. The screen scaler sets its geometry and font; this hook
// lets it adjust the rest.
namespace rw {

class Scalable {
public:
    virtual ~Scalable() = default;
    virtual void setScale(double scale) = 0;
};

}  // namespace rw
