-- Forum: one public board for signed-in users; authors or the site operator delete posts; reply counts kept here.

create function private.forum_tags_valid(tags text[]) returns boolean
language sql immutable set search_path = ''
as $$
  select coalesce(cardinality(tags) <= 6
    and (select bool_and(t is not null and t ~ '^[a-z0-9_-]{1,30}$') from unnest(tags) t) is not false, false)
$$;
-- Every writer evaluates the check.
grant execute on function private.forum_tags_valid(text[]) to authenticated, service_role;

create table public.forum_posts (
  id uuid primary key default gen_random_uuid(),
  author_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  author_name text,
  title text not null check (char_length(title) <= 140 and title ~ '\S'),
  body text not null check (char_length(body) <= 4000 and body ~ '\S'),
  tags text[] not null default '{}' check (private.forum_tags_valid(tags)),
  reply_count integer not null default 0 check (reply_count >= 0),
  created_at timestamptz not null default now()
);
create index forum_posts_created_idx on public.forum_posts (created_at desc);
create index forum_posts_author_idx on public.forum_posts (author_id);

create table public.forum_replies (
  id uuid primary key default gen_random_uuid(),
  post_id uuid not null references public.forum_posts (id) on delete cascade,
  author_id uuid not null default auth.uid() references auth.users (id) on delete cascade,
  author_name text,
  body text not null check (char_length(body) <= 2000 and body ~ '\S'),
  created_at timestamptz not null default now()
);
create index forum_replies_post_created_idx on public.forum_replies (post_id, created_at);
create index forum_replies_author_idx on public.forum_replies (author_id);

-- The forum is public: a name, never an e-mail address.
create function private.fill_forum_author_name() returns trigger
language plpgsql security definer set search_path = ''
as $$
begin
  new.author_name := private.author_name(new.author_id, false);
  return new;
end
$$;

create trigger forum_posts_author_name before insert on public.forum_posts
  for each row execute function private.fill_forum_author_name();
create trigger forum_replies_author_name before insert on public.forum_replies
  for each row execute function private.fill_forum_author_name();

create function private.forum_replies_after_change() returns trigger
language plpgsql security definer set search_path = ''
as $$
declare
  post public.forum_posts;
begin
  if tg_op = 'DELETE' then
    update public.forum_posts p set reply_count = greatest(p.reply_count - 1, 0) where p.id = old.post_id;
    return null;
  end if;
  update public.forum_posts p set reply_count = p.reply_count + 1 where p.id = new.post_id
  returning * into post;
  if post.author_id <> new.author_id then
    perform private.notify(post.author_id, 'forum_reply',
      coalesce(new.author_name, 'Someone') || ' replied to your post',
      post.title, '/forum');
  end if;
  return null;
end
$$;

create trigger forum_replies_after_change
  after insert or delete on public.forum_replies
  for each row execute function private.forum_replies_after_change();

alter table public.forum_posts enable row level security;
revoke all on public.forum_posts from anon, authenticated;
grant select, delete on public.forum_posts to authenticated;
grant insert (author_id, author_name, title, body, tags) on public.forum_posts to authenticated;
grant all on public.forum_posts to service_role;

create policy forum_posts_select on public.forum_posts
  for select to authenticated using (true);
create policy forum_posts_insert_author on public.forum_posts
  for insert to authenticated with check (author_id = (select auth.uid()));
create policy forum_posts_delete_author_or_operator on public.forum_posts
  for delete to authenticated
  using (author_id = (select auth.uid()) or (select private.is_site_operator()));

alter table public.forum_replies enable row level security;
revoke all on public.forum_replies from anon, authenticated;
grant select on public.forum_replies to authenticated;
grant insert (post_id, author_id, author_name, body) on public.forum_replies to authenticated;
grant all on public.forum_replies to service_role;

create policy forum_replies_select on public.forum_replies
  for select to authenticated using (true);
create policy forum_replies_insert_author on public.forum_replies
  for insert to authenticated with check (author_id = (select auth.uid()));
