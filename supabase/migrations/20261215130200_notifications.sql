-- Notifications: written only by triggers of the other tables; each account reads, marks and dismisses its own.

create table public.notifications (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  kind text not null check (kind ~ '^[a-z0-9_]{1,40}$'),
  title text not null check (char_length(title) between 1 and 200),
  body text check (char_length(body) <= 1000),
  -- A route inside the program; never another site.
  link text check (link ~ '^/([^/\\]|$)'),
  read boolean not null default false,
  created_at timestamptz not null default now()
);
create index notifications_user_created_idx on public.notifications (user_id, created_at desc);
create index notifications_user_unread_idx on public.notifications (user_id) where not read;

create function private.notify(recipient uuid, kind text, title text, body text, link text) returns void
language sql volatile security definer set search_path = ''
as $$
  insert into public.notifications (user_id, kind, title, body, link)
  select recipient, kind, left(title, 200), left(body, 1000), link
  where recipient is not null
$$;
revoke all on function private.notify(uuid, text, text, text, text) from public;

alter table public.notifications enable row level security;
revoke all on public.notifications from anon, authenticated;
grant select, delete on public.notifications to authenticated;
grant update (read) on public.notifications to authenticated;
grant all on public.notifications to service_role;

create policy notifications_select_own on public.notifications
  for select to authenticated using (user_id = (select auth.uid()));
create policy notifications_update_own on public.notifications
  for update to authenticated using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()));
create policy notifications_delete_own on public.notifications
  for delete to authenticated using (user_id = (select auth.uid()));
