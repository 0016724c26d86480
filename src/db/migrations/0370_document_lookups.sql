-- The document window searches the live documents by who filed them.
CREATE INDEX ix_sdms_staff ON sdms (system_staff, status);
