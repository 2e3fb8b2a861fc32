#pragma once
// Bringing the tables of older installations up to the current layout. Each upgrade is
// recognised by one missing field; inside it every field is added only when it is missing, and a
// fill that rewrites every row runs only together with the addition it belongs to. One upgrade
// runs as one transaction over both data folders.

namespace vnx {

// The master-data step: runs at the end of the master table creation.
void UpgradeTo4510();

// The division steps: run at the end of the division table creation, in this order.
void AddFairPlayFlags();
void UpgradeTo4520();
void UpgradeTo4530();
// The update server's address in the settings row (no version of its own).
void AddUpdateServerField();

} // namespace vnx
