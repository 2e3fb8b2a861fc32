// The list prints of referees.
#include "common/ListPrints.h"

namespace vnx::test::sweep {

std::vector<ListPrint> refereeListPrints()
{
    return {};
}

} // namespace vnx::test::sweep
