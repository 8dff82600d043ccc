-- Private schema of the team space: the site-operator setting and helpers that API callers never reach directly.

-- Not in the API's exposed schemas; signed-in callers need USAGE only because access rules call helpers here.
create schema if not exists private;
revoke all on schema private from public;
grant usage on schema private to authenticated, service_role;

-- One row. The site operator is the account whose confirmed e-mail is operator_email and whose
-- profile handle is operator_handle; until operator_email is set nobody is the operator.
--   update private.site_config set operator_email = 'you@example.com';
create table private.site_config (
  id boolean primary key default true check (id),
  operator_email text check (operator_email = lower(btrim(operator_email))),
  operator_handle text not null default 'orlek' check (operator_handle ~ '^[a-z0-9_-]{1,30}$')
);
insert into private.site_config default values;
revoke all on private.site_config from public;
