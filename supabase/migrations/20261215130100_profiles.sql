-- Profiles: each account's own profile, its public part kept in step by trigger, unique handles, the site-operator check.

create table public.profiles (
  id uuid primary key references auth.users (id) on delete cascade,
  email text,
  display_name text check (char_length(display_name) <= 80),
  full_name text check (char_length(full_name) <= 120),
  handle text check (handle ~ '^[a-z0-9_-]{1,30}$'),
  business text check (char_length(business) <= 2000),
  dm_enabled boolean not null default true,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
-- The trigger below refuses a taken handle with a readable text; this index closes the race.
create unique index profiles_handle_key on public.profiles (lower(handle));

-- What every signed-in user may read about anyone; a table (not a view) so its updates reach the change feed.
create table public.profiles_public (
  id uuid primary key references public.profiles (id) on delete cascade,
  display_name text,
  handle text,
  dm_enabled boolean not null default true
);

-- The name shown on what an account writes: profile name, then the account's own metadata, then
-- (where the readers are teammates or a correspondent) the e-mail, else (in public places) the handle.
create function private.author_name(account uuid, email_fallback boolean) returns text
language sql stable security definer set search_path = ''
as $$
  select coalesce(
    nullif(btrim(p.display_name), ''),
    nullif(btrim(u.raw_user_meta_data ->> 'display_name'), ''),
    case when email_fallback then u.email
         else coalesce(p.handle, nullif(btrim(u.raw_user_meta_data ->> 'handle'), '')) end)
  from auth.users u
  left join public.profiles p on p.id = u.id
  where u.id = account
$$;
revoke all on function private.author_name(uuid, boolean) from public;

create function private.is_site_operator() returns boolean
language sql stable security definer set search_path = ''
as $$
  select exists (
    select 1
    from private.site_config c
    join auth.users u on u.id = auth.uid() and lower(u.email) = c.operator_email and u.email_confirmed_at is not null
    join public.profiles p on p.id = u.id and lower(p.handle) = c.operator_handle)
$$;
revoke all on function private.is_site_operator() from public;
grant execute on function private.is_site_operator() to authenticated, service_role;

create function private.profiles_before_write() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  reserved private.site_config;
begin
  if tg_op = 'INSERT' then
    -- The e-mail is the account's, whatever the caller sent.
    new.email := coalesce((select u.email from auth.users u where u.id = new.id), new.email);
  end if;
  new.dm_enabled := coalesce(new.dm_enabled, true);
  new.updated_at := now();
  if new.handle is not null and (tg_op = 'INSERT' or new.handle is distinct from old.handle) then
    if exists (select 1 from public.profiles p where lower(p.handle) = lower(new.handle) and p.id <> new.id) then
      raise exception using errcode = '23505', message = format('duplicate handle: "%s" is already taken', new.handle);
    end if;
    -- The operator's handle earns a badge in every view, so nobody else may wear it.
    select * into reserved from private.site_config;
    if lower(new.handle) = reserved.operator_handle
       and lower(coalesce(new.email, '')) is distinct from reserved.operator_email then
      raise exception using errcode = '23505', message = format('duplicate handle: "%s" is reserved', new.handle);
    end if;
  end if;
  return new;
end
$$;

create trigger profiles_before_write
  before insert or update on public.profiles
  for each row execute function private.profiles_before_write();

create function private.profiles_sync_public() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  insert into public.profiles_public as pp (id, display_name, handle, dm_enabled)
  values (new.id, new.display_name, new.handle, new.dm_enabled)
  on conflict (id) do update
    set display_name = excluded.display_name, handle = excluded.handle, dm_enabled = excluded.dm_enabled
    -- An unchanged public part sends no update down the change feed.
    where (pp.display_name, pp.handle, pp.dm_enabled)
          is distinct from (excluded.display_name, excluded.handle, excluded.dm_enabled);
  return null;
end
$$;

create trigger profiles_sync_public
  after insert or update on public.profiles
  for each row execute function private.profiles_sync_public();

alter table public.profiles enable row level security;
revoke all on public.profiles from anon, authenticated;
grant select on public.profiles to authenticated;
grant insert (id, email, display_name, full_name, handle, business, dm_enabled) on public.profiles to authenticated;
grant update (display_name, full_name, handle, business, dm_enabled) on public.profiles to authenticated;
grant all on public.profiles to service_role;

create policy profiles_select_own on public.profiles
  for select to authenticated using (id = (select auth.uid()));
create policy profiles_insert_own on public.profiles
  for insert to authenticated with check (id = (select auth.uid()));
create policy profiles_update_own on public.profiles
  for update to authenticated using (id = (select auth.uid())) with check (id = (select auth.uid()));

alter table public.profiles_public enable row level security;
revoke all on public.profiles_public from anon, authenticated;
grant select on public.profiles_public to authenticated;
grant all on public.profiles_public to service_role;

create policy profiles_public_select on public.profiles_public
  for select to authenticated using (true);
