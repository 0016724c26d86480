-- Lookup paths of the quotation window: a customer by the code typed into its header, whatever its
-- case, and the quotations of a customer (the reference picker's join, the customer delete guard).
CREATE INDEX ix_customer_code_lower ON customer (lower(code));
CREATE INDEX ix_quotation_customer ON quotation (customer_id);
