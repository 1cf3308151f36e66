#include "engine/services/DocPrinter.h"

Chaine DocPrinterValue::DefaultExtension(ConvProtocolId protocol) const
{
    if (protocol == 0 || protocol > extensions.size())
        return Chaine();
    return extensions[protocol - 1];
}

ConvProtocolId DocPrinterValue::ConvProtocolFromExtension(const Chaine& extension) const
{
    if (extension.IsEmpty())
        return 0;
    for (std::size_t i = 0; i < extensions.size(); ++i)
        if (extensions[i].CompareNoCase(extension) == 0)
            return static_cast<ConvProtocolId>(i + 1);
    return 0;
}

bool DocPrinterValue::IsSamePrinter(const IDocPrinter& other, bool ignoreOutput) const
{
    const auto* value = dynamic_cast<const DocPrinterValue*>(&other);
    if (!value || value->id != id)
        return false;
    return ignoreOutput || value->prefOutput.CompareNoCase(prefOutput) == 0;
}

bool DocPrinterValue::EditDevMode(const std::function<void(DEVMODEA&)>& edit)
{
    if (!hasDevMode)
        return false;
    edit(devMode);
    return true;
}

bool DocPrinterValue::SetPaper(const Chaine& name, int32_t width, int32_t height, uint16_t paperId)
{
    paper = Paper{name, width, height, paperId};
    return true;
}
