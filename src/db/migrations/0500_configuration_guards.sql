-- Lookup paths of the configuration window's delete guards: what names a unit, a currency, a
-- country or a city.
CREATE INDEX ix_item_maintance_unit ON item_maintance (unit_id);
CREATE INDEX ix_group_item_maintance_unit ON group_item_maintance (unit_id);
CREATE INDEX ix_commodity_unit ON commodity (unit_id);
CREATE INDEX ix_customer_currency ON customer (currency_id);
CREATE INDEX ix_sample_regis_currency ON sample_regis (currency_id);
CREATE INDEX ix_customer_country ON customer (country_id);
CREATE INDEX ix_customer_city ON customer (city_id);
CREATE INDEX ix_city_country ON city (country_id);
