#pragma once
// Reference-picture checks shared by the drawing, product and end-to-end tests: compares a
// picture with a stored PNG within a tolerance, keeps the differing picture for a look, and
// rewrites the reference instead when KIV_UPDATE_GOLDEN=1 (header only: its users link the
// drawing module already).

#include "ImageCompare.h"
#include "gfx/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline bool updatingReferences() {
    const char* update = std::getenv("KIV_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// `tolerance`: the share of pixels that may differ (edge rounding, never a changed text or shape).
inline void expectMatchesReference(const platform::PixelImage& image, const std::filesystem::path& reference,
                                   double tolerance = 0.0002) {
    using platform::GraphicsSystem;
    if (updatingReferences()) {
        ASSERT_TRUE(GraphicsSystem::writePng(image, reference));
        std::printf("Reference rewritten: %s\n", reference.string().c_str());
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << "No reference picture " << reference << "; run with KIV_UPDATE_GOLDEN=1 to make it";
    const auto d = compareImages(GraphicsSystem::readPng(reference), image, 24);
    if (d.fraction() > tolerance) {
        const auto actual = std::filesystem::temp_directory_path() / (reference.stem().string() + "-actual.png");
        GraphicsSystem::writePng(image, actual);
        ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << reference
                      << "; this run's picture: " << actual;
    }
}

} // namespace testsupport
