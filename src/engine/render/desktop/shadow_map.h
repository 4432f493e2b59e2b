#pragma once
// The sun's depth map: a square 16-bit depth texture read with hardware comparison, so
// one linear-filtered lookup already blends four texels. 16 bits resolve millimetres over
// a stadium's depth, at half the memory of 24.

namespace eng {

class ShadowMap {
public:
    explicit ShadowMap(int size = 2048) : size_(size) {}
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Creates the texture, so shadow samplers always have a depth texture to point at.
    void prepare();
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }
    int size() const { return size_; }

private:
    int size_;
    unsigned texture_ = 0, framebuffer_ = 0;
};

}  // namespace eng
