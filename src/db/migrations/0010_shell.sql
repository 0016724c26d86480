-- Lookup paths of the shell: the login finds a staff member by code whatever its letter case, and
-- the start of every session makes expired commodities inactive.
CREATE INDEX ix_staff_code_lower ON staff (lower(code));
CREATE INDEX ix_commodity_active_expiry ON commodity (expiration_date) WHERE active = 'A';
