// wm-level-preview: every level template drawn from above into a PNG.
//
//     wm-level-preview [--content DIR] [--out DIR] [--scale PX] [KEY …]
//
// Without keys it draws every template of the catalog. Each picture is written atomically to
// <out>/<key>.png ('/' in a key becomes '_').

#include "TemplatePreview.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    CLI::App app{"Draws level templates from above into PNG files"};
    std::string content = std::string(WM_SOURCE_DIR) + "/content";
    std::string out = std::string(WM_SOURCE_DIR) + "/docs/levels";
    wendmoor::preview::PreviewStyle style;
    // Set before the options are declared, because capture_default_str records the value at the
    // time of the call for the help text. It may be empty here and still be filled by --font, so
    // the check for a missing font waits until after parsing.
    style.fontPath = wendmoor::preview::defaultPreviewFont();
    std::vector<std::string> keys;
    app.add_option("--content", content, "Content folder (catalog.json, resources/, assets/)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--out", out, "Folder the pictures are written to")->capture_default_str();
    app.add_option("--scale", style.pixelsPerMetre, "Pixels per metre")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--font", style.fontPath, "Font of the labels")->capture_default_str();
    app.add_option("keys", keys, "Template keys (default: every level template and test level)");
    // Returns from main by itself on a bad option or --help, so nothing below runs with half-read
    // options.
    CLI11_PARSE(app, argc, argv);

    // Must come before templateKeys and previewTemplate, since both read the catalog under this
    // root.
    if (!wm::AssetDatabase::instance().setContentRoot(content)) {
        std::fprintf(stderr, "%s/catalog.json: cannot read the asset catalog\n", content.c_str());
        return 1;
    }
    if (style.fontPath.empty())
        std::fprintf(stderr, "wm-level-preview: no font found; the pictures have no text\n");
    if (keys.empty()) keys = wendmoor::preview::templateKeys();
    std::error_code made;
    // The error_code overload keeps a folder that cannot be made from throwing out of main.
    std::filesystem::create_directories(out, made);
    int failed = 0;
    // A template that fails is counted and the loop goes on, so one broken key does not cost the
    // other pictures.
    for (const std::string& key : keys) {
        std::string error;
        const auto image = wendmoor::preview::previewTemplate(key, style, error);
        const std::string path =
            (std::filesystem::path(out) / wendmoor::preview::previewFileName(key)).string();
        if (!image) {
            std::fprintf(stderr, "wm-level-preview: %s\n", error.c_str());
            ++failed;
        } else if (!wm::gl::writePng(path, *image)) {
            ++failed;
        } else {
            std::printf("%s (%d × %d)\n", path.c_str(), image->width, image->height);
        }
    }
    // The count is reduced to 0 or 1, because an exit status keeps only its low 8 bits and 256
    // failures would read as success.
    return failed ? 1 : 0;
}
