-- The price lists apply from the demo database's creation, as if the catalogue had just been priced.
UPDATE price_update SET update_date = {{now}}, system_staff = 1, system_date = {{now}} WHERE id = 1;
