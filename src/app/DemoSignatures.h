#pragma once

namespace pelmora::db {
class Database;
}

// Gives every signatory of the demo's certificates (the lab managers and final approvers of its
// lines) who has no signature picture a generated one, a pen stroke of its own for each name, so
// that e-signed certificates of the demo show their signatures. Runs in the demo's transaction;
// returns the number of pictures stored.
int StoreDemoSignatures(pelmora::db::Database& db);
