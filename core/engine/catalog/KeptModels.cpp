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

// Weights under the name the program that fetched them gives them, whatever
// lies beside them. ("ggml-*.gguf" is kept by its kind already.)
struct NamedModel {
    std::string_view prefix; // lower case
    std::string_view extension; // lower case, with its dot; empty: any
    std::string_view reason;
};

constexpr std::array<NamedModel, 2> namedModels { {
    // whisper.cpp's speech models and llama.cpp's older ones: "ggml-base.en.bin".
    { "ggml-", ".bin", "A downloaded speech or language model (GGML)." },
    // MLC's weights, "params_shard_0.bin" and on, beside mlc-chat-config.json.
    { "params_shard_", "", "A downloaded model's weights (one shard of them)." },
} };

// Weights in other ".bin" files are a model's only beside the model's
// description; elsewhere ".bin" is any program's data.
constexpr std::string_view binaryWeights = ".bin";
constexpr std::string_view binaryWeightsReason = "A downloaded model's weights, beside the model's configuration.";

bool endsWith(std::string_view name, std::string_view extension)
{
    return name.size() > extension.size() && pathtext::lowercased(name.substr(name.size() - extension.size())) == extension;
}

bool isOfKind(std::string_view name)
{
    return std::any_of(
        modelKinds.begin(), modelKinds.end(), [name](const ModelKind& kind) { return endsWith(name, kind.extension); });
}

const NamedModel* namedModel(std::string_view name)
{
    const auto found = std::find_if(namedModels.begin(), namedModels.end(), [name](const NamedModel& model) {
        return name.size() > model.prefix.size()
            && pathtext::lowercased(name.substr(0, model.prefix.size())) == model.prefix
            && (model.extension.empty() || endsWith(name.substr(model.prefix.size()), model.extension));
    });
    return found == namedModels.end() ? nullptr : &*found;
}

} // namespace

bool isModelConfigName(std::string_view name)
{
    constexpr std::array<std::string_view, 2> configs { "params.json", "model_index.json" };
    if (std::find(configs.begin(), configs.end(), name) != configs.end())
        return true;
    // config.json, adapter_config.json, mlc-chat-config.json, generation_config.json, ...
    constexpr std::string_view json = ".json";
    return endsWith(name, json)
        && pathtext::lowercased(name.substr(0, name.size() - json.size())).find("config") != std::string::npos;
}

bool mayBeModelFile(std::string_view name)
{
    return endsWith(name, binaryWeights) || isOfKind(name) || namedModel(name) != nullptr;
}

bool suggestsModel(std::string_view name)
{
    return isModelConfigName(name) || isOfKind(name) || namedModel(name) != nullptr;
}

std::optional<std::string> keptModelFileReason(std::string_view name, bool besideModelConfig)
{
    for (const ModelKind& kind : modelKinds) {
        if (endsWith(name, kind.extension))
            return std::string(kind.reason) + std::string(refetchHint);
    }
    if (const NamedModel* model = namedModel(name))
        return std::string(model->reason) + std::string(refetchHint);
    if (besideModelConfig && endsWith(name, binaryWeights))
        return std::string(binaryWeightsReason) + std::string(refetchHint);
    return std::nullopt;
}

} // namespace vexo::EngineCatalog
