// The list prints of master data, judgments, the catalogue and match reports.
#include "common/ListPrints.h"

namespace vnx::test::sweep {

std::vector<ListPrint> clubListPrints()
{
    return {};
}

} // namespace vnx::test::sweep
