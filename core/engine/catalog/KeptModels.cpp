// Downloaded machine-learning models met in a cleaned location: a file of a
// model's kind is kept wherever a target finds it, since fetching it again
// can take hours. Folders that programs download models into are kept by
// name beside the other user data of cache folders (linuxKeptCacheData).
#include "core/engine/catalog/EngineCatalog.h"

#include "core/engine/guard/PathText.h"

#include <algorithm>
#include <array>

namespace vexo::EngineCatalog {
namespace {

struct ModelKind {
    std::string_view extension; // lower case, with its dot
    std::string_view reason;
};

constexpr std::string_view refetchHint = " It can be gigabytes, fetched again only by the program that uses it.";

constexpr std::array<ModelKind, 7> modelKinds { {
    { ".pt", "A downloaded PyTorch model." },
    { ".pth", "A downloaded PyTorch model." },
    { ".safetensors", "A downloaded model's weights (safetensors)." },
    { ".gguf", "A downloaded language model (GGUF)." },
    { ".ggml", "A downloaded language model (GGML)." },
    { ".onnx", "A downloaded ONNX model." },
    { ".ckpt", "A downloaded model checkpoint." },
} };

// Weights in ".bin" files are a model's only beside the model's description;
// elsewhere ".bin" is any program's data.
constexpr std::string_view binaryWeights = ".bin";
constexpr std::string_view binaryWeightsReason = "A downloaded model's weights, beside the model's configuration.";

bool endsWith(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size() && pathtext::lowercased(name.substr(name.size() - extension.size())) == extension;
}

} // namespace

bool isModelConfigName(std::string_view name)
{
    constexpr std::array<std::string_view, 4> configs { "config.json", "params.json", "adapter_config.json",
        "model_index.json" };
    return std::find(configs.begin(), configs.end(), name) != configs.end();
}

bool mayBeModelFile(std::string_view name)
{
    return endsWith(name, binaryWeights)
        || std::any_of(modelKinds.begin(), modelKinds.end(),
            [name](const ModelKind& kind) { return endsWith(name, kind.extension); });
}

bool suggestsModel(std::string_view name)
{
    return isModelConfigName(name)
        || std::any_of(modelKinds.begin(), modelKinds.end(),
            [name](const ModelKind& kind) { return endsWith(name, kind.extension); });
}

std::optional<std::string> keptModelFileReason(std::string_view name, bool besideModelConfig)
{
    for (const ModelKind& kind : modelKinds) {
        if (endsWith(name, kind.extension))
            return std::string(kind.reason) + std::string(refetchHint);
    }
    if (besideModelConfig && endsWith(name, binaryWeights))
        return std::string(binaryWeightsReason) + std::string(refetchHint);
    return std::nullopt;
}

} // namespace vexo::EngineCatalog
