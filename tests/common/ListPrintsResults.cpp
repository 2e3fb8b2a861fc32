// The list prints of results, plans and keys.
#include "common/ListPrints.h"

namespace vnx::test::sweep {

std::vector<ListPrint> resultListPrints()
{
    return {};
}

} // namespace vnx::test::sweep
